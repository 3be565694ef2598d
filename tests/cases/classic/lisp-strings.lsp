(print "say \"hi\"")
(setq s "a\\") ; still in the string
still" ; now a comment
"line one
line two" (done)
a\ b \x \
; c:\dir #| d:\e |# "q
(format t "~a; ~a~%" x y) \"
