if name !~ /#|\./ then x = a / b # comment if
  y = $' + $" + $` if :end == :begin # symbols
end
opts = {if: 1, end: 2}
w = %w[if end] + %i[do while]
r = %r%#{if}% ; s = %q(if 'x) ; z = %r{#end}
