a /**/ if
b /*/ if
if */ c
d /* a /* b */ c */ if
e = "/* if */" if;
f = '/*' if;
g /* multi
if line */ if
*/ if
h // x /* y
if
/* // */ if
// a */ if
