a = %w[if for], %w(x (if) y), %i[a b], %q(it's if), %Q{#{x} if}, %r{a/if}i, %r%x%m
eval %[
  def #{name}(x) if end
]
b = x%(y) + f() %(z) - c % [1, 2]; s = %|pipe if|; t = %x(ls 'if')
re = /
  a # if
/x; n = x / 2 / 3 # comment
x = self.class; r.end if a..end
class Foo; def begin; end; end
def /(other) x end # one line
