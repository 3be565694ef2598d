(defun square (x) (* x x))
"(in a string)" ; (in a comment)
#| (in a block) |# (if 'a `(,b) #'c)
x|y #z |
(let ((n 1)) (when (> n 0) (lambda () n)))
