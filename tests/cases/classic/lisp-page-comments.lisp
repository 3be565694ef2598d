(a)
#| start
still
end |# (b)
(c)
(d) ; last line
; first text
(e)
(f)
