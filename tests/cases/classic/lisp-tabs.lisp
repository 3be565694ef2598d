	(a		b)
"x	y" ; c	d
#|	e |	# f
g |#	h
