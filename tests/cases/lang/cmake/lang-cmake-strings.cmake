set(s "quoted with if and \"escaped\" quotes")
set(t "over
lines with while")
set(u [[bracket with "quotes" and endif
over lines]])
set(v [=[ level ]] ]==] still
]=])
IF(x) ElseIf(y) ENDIF()
set(x_if ifx)
set(z "tab	(paren) \\")
message("${var} # not a comment")
list(APPEND opts --config \"${config}\" while)
set(h \# not a comment with if) # a comment with endif
