s = "escaped \" quote with if" ++ "backslash \\" ++ "gap \
    \continues with then"
c = '"' ; d = '\'' ; e = '\\' ; f = 'x' where
t = "tab	(paren)"
u = "open at line end with else
v = IF Then Else
