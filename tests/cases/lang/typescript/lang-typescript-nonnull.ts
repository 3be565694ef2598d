let a = x! / 2, b = f()! / 3, c = m[0]! / 4; // "if"
if (!/ if /.test(s)) y = !/ do /.test(t) && n !== / in /;
