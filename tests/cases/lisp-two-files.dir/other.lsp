(x) ; y
