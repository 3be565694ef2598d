s = 'if \'x\' ( ) \\'	# tab
d = "while \"y\" for"
t = '''triple if
  "quotes" ' inside
done'''
u = """doc
with 'if' and \""" escaped
"""
r = r"raw \" if" + b'bytes' + f"{x} for" + rb'\d'
open_str = 'left open if
after = not 1
cont = 'escaped end \
continued if'
