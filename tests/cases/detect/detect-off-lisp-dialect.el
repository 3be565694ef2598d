;; a comment (x)
(defun f () "s")
