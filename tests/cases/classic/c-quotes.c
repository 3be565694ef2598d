s = "a\"b" if;
t = "\\" if;
" if;
c = '\'' if;
' if;
e = '\\' if;
f = '"' if;
g = "'" if;
h = "(\)" if;
/* \" */ if
x = "open
still if"; if
a \" if
