# comment if
x = nil; x.nil? ; @class = 1; $end = 2; defined?(x); ifx x_if
s = 'if \' ( ) \\' + "while \"x\"
over lines" + `echo for`	# tab
=begin
block if
=end trailing
a = <<~EOS
  squiggly if
  EOS
b = <<-EOS
  dash for
  EOS
c = <<EOS
plain while
EOS
def f; end
