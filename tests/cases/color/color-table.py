# a comment: 'not a string' def
def f(x):
    s = "if \"x\" (y)" + 'c' + r'\d'
    t = 'open
    return """long
string with def""" if x else None
