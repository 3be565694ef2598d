(car x) ; c
