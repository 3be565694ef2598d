const r = /'"/g, d = a / b / c; // if
if (x) return /\/*x/.test(s); else y = (1) / 2;
