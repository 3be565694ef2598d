# comment with if and "quote ( ) \
x = 1  # trailing 'apostrophe don't
def f():
	"""Docstring is a string, if."""
	return x	# tab before
ifx = x_if = True and None or NONE
match = case = type = 1  # soft keywords plain
