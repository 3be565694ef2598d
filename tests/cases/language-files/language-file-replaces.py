def f(x):  ; a comment now
    return "x # \" y" if x else None
