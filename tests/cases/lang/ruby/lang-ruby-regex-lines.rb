NAME = /
  ^(#{space}{2})  # can't end here: a comment of the regex
  (.*?)           # "name" if end
/x
alias / +
n = total / 2; s = 'it' # a division, then a quote: it ends with its line
if x.match /'/ then y end
c = dir.chomp(?/) if done
RE = %r{
  a # it's {#{b}} if
}x
