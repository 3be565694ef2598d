; scheme
(define (g) #\a)
