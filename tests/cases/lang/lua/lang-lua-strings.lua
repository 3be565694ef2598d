s = "an \"if\" inside" .. 'a \'then\' inside' and x
t = "backslash at end \\" or y
u = "escaped line end \
goes on with while" and z
v = "open at line end and
w = [[long string with "quotes" and 'if' -- no comment
over lines]] .. [==[ level ]] ]=] still
]==] and done
tab = "a	tab	(paren) \\ back"
ifx = x_if or iff or doX
IF Then End = not_and
