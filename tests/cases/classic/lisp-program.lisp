;;; calc.lisp -- a small infix calculator: tokenizer, parser and evaluator.
;;;
;;; Reads expressions such as "2 * (3 + x)" from a string, turns them into
;;; prefix forms like (* 2 (+ 3 x)) and evaluates them against an environment.

#|
  Overview

  The calculator works in three stages:

    1. TOKENIZE splits the text into numbers, names and operator characters;
    2. PARSE builds a tree by precedence climbing;
    3. EVALUATE walks the tree with an association list of variable values.

  Errors are signalled with CALC-ERROR, whose report shows the offending
  position.  Nothing here depends on anything beyond the standard language.
|#

(defpackage :calc
  (:use :common-lisp)
  (:export #:tokenize #:parse #:evaluate #:calc #:calc-error))

(in-package :calc)

;;;; Conditions

(define-condition calc-error (error)
  ((message :initarg :message :reader calc-error-message)
   (position :initarg :position :initform nil :reader calc-error-position))
  (:report (lambda (condition stream)
	     (format stream "calc: ~a~@[ at position ~d~]"
		     (calc-error-message condition)
		     (calc-error-position condition)))))

(defun fail (message &optional position)
  "Signal a CALC-ERROR with MESSAGE, and POSITION when it is known."
  (error 'calc-error :message message :position position))

;;;; Characters

(defparameter *operator-characters* '(#\+ #\- #\* #\/ #\^ #\( #\) #\,)
  "Characters that stand for themselves as tokens.")

(defun whitespacep (char)
  (member char '(#\Space #\Tab #\Newline #\Return)))

(defun name-start-p (char)
  (or (alpha-char-p char) (char= char #\_)))

(defun name-char-p (char)
  (or (alphanumericp char) (char= char #\_)))

(defun operator-char-p (char)
  (member char *operator-characters*))

;;;; Tokenizer

;;; A token is a cons of a kind and a value: (:number . 42), (:name . "x"),
;;; (:op . #\+).  The position of each token is kept alongside it, so that
;;; errors can point at the text.

(defstruct (token (:constructor make-token (kind value position)))
  kind
  value
  position)

(defun scan-number (text start)
  "Read the digits (and at most one point) from START; return the number and the end."
  (let ((end start)
	(seen-point nil))
    (loop while (< end (length text))
	  do (let ((char (char text end)))
	       (cond ((digit-char-p char) (incf end))
		     ((and (char= char #\.) (not seen-point))
		      (setf seen-point t)
		      (incf end))
		     (t (return)))))
    (let ((digits (subseq text start end)))
      (when (string= digits ".")
	(fail "a lone \".\" is not a number" start))
      (values (if seen-point
		  (let ((*read-default-float-format* 'double-float))
		    (read-from-string digits))
		  (parse-integer digits))
	      end))))

(defun scan-name (text start)
  (let ((end (or (position-if-not #'name-char-p text :start start)
		 (length text))))
    (values (subseq text start end) end)))

(defun tokenize (text)
  "Split TEXT into a list of tokens."
  (let ((tokens '())
	(i 0))
    (loop while (< i (length text))
	  do (let ((char (char text i)))
	       (cond ((whitespacep char) (incf i))
		     ((char= char #\;)	; a comment runs to the end of the text
		      (setf i (length text)))
		     ((or (digit-char-p char) (char= char #\.))
		      (multiple-value-bind (number end) (scan-number text i)
			(push (make-token :number number i) tokens)
			(setf i end)))
		     ((name-start-p char)
		      (multiple-value-bind (name end) (scan-name text i)
			(push (make-token :name name i) tokens)
			(setf i end)))
		     ((operator-char-p char)
		      (push (make-token :op char i) tokens)
		      (incf i))
		     (t (fail (format nil "unexpected character ~s" char) i)))))
    (nreverse tokens)))


;;;; Parser

#| Precedence climbing.  Each binary operator has a binding power and an
   associativity; ^ is the only right-associative one.  Unary minus binds
   tighter than * but looser than ^, so -2^2 is -(2^2) = -4. |#

(defparameter *binary-operators*
  '((#\+ 10 :left +)
    (#\- 10 :left -)
    (#\* 20 :left *)
    (#\/ 20 :left /)
    (#\^ 30 :right expt)))

(defconstant +unary-power+ 25)

(defvar *tokens* '()
  "The tokens not yet consumed by the parser.")

(defun peek-token () (first *tokens*))

(defun next-token () (pop *tokens*))

(defun token-is (token kind &optional (value nil value-p))
  (and token
       (eq (token-kind token) kind)
       (or (not value-p) (eql (token-value token) value))))

(defun expect-op (char)
  (let ((token (next-token)))
    (unless (token-is token :op char)
      (fail (format nil "expected ~a" char)
	    (and token (token-position token))))))

(defun binary-info (token)
  (and (token-is token :op)
       (assoc (token-value token) *binary-operators*)))

(defun parse-arguments ()
  "Parse a parenthesised, comma-separated argument list; the ( is already read."
  (if (token-is (peek-token) :op #\))
      (progn (next-token) '())
      (let ((arguments (list (parse-expression 0))))
	(loop while (token-is (peek-token) :op #\,)
	      do (next-token)
		 (push (parse-expression 0) arguments))
	(expect-op #\))
	(nreverse arguments))))

(defun parse-primary ()
  (let ((token (next-token)))
    (cond ((null token)
	   (fail "unexpected end of input"))
	  ((token-is token :number)
	   (token-value token))
	  ((token-is token :name)
	   (let ((symbol (intern (string-upcase (token-value token)) :calc)))
	     (if (token-is (peek-token) :op #\()
		 (progn (next-token)
			`(call ,symbol ,@(parse-arguments)))
		 symbol)))
	  ((token-is token :op #\()
	   (prog1 (parse-expression 0)
	     (expect-op #\))))
	  ((token-is token :op #\-)
	   `(- ,(parse-expression +unary-power+)))
	  (t (fail (format nil "unexpected ~s" (token-value token))
		   (token-position token))))))

(defun parse-expression (min-power)
  (let ((left (parse-primary)))
    (loop
      (let ((info (binary-info (peek-token))))
	(when (or (null info) (< (second info) min-power))
	  (return left))
	(next-token)
	(destructuring-bind (char power associativity function) info
	  (declare (ignore char))
	  (let ((right (parse-expression (if (eq associativity :left)
					     (1+ power)
					     power))))
	    (setf left (list function left right))))))))

(defun parse (text)
  "Parse TEXT into a prefix form."
  (let ((*tokens* (tokenize text)))
    (prog1 (parse-expression 0)
      (when *tokens*
	(fail "unexpected text after the expression"
	      (token-position (peek-token)))))))

;;;; Evaluator

(defparameter *functions*
  `((sqrt . ,#'sqrt)
    (abs . ,#'abs)
    (max . ,#'max)
    (min . ,#'min))
  "Functions that expressions may call, by name.")

(defun lookup (symbol environment)
  (let ((binding (assoc symbol environment)))
    (if binding
	(cdr binding)
	(fail (format nil "no value for ~(~a~)" symbol)))))

(defun evaluate (form &optional environment)
  "Evaluate the prefix FORM; ENVIRONMENT is an alist of (symbol . value)."
  (etypecase form
    (number form)
    (symbol (lookup form environment))
    (cons
     (case (first form)
       (call
	(let ((function (cdr (assoc (second form) *functions*))))
	  (unless function
	    (fail (format nil "unknown function ~(~a~)" (second form))))
	  (apply function (mapcar (lambda (argument)
				    (evaluate argument environment))
				  (cddr form)))))
       ((+ - * / expt)
	(let ((arguments (mapcar (lambda (argument)
				   (evaluate argument environment))
				 (rest form))))
	  (when (and (eq (first form) '/)
		     (some #'zerop (rest arguments)))
	    (fail "division by zero"))
	  (apply (first form) arguments)))
       (t (fail (format nil "cannot evaluate ~s" form)))))))

(defun calc (text &rest bindings)
  "Parse and evaluate TEXT. BINDINGS alternate names and values: (calc \"x+1\" 'x 2)."
  (evaluate (parse text)
	    (loop for (name value) on bindings by #'cddr
		  collect (cons name value))))


;;;; Printing

(defun print-form (form &optional (stream *standard-output*))
  "Print FORM back in infix notation, with every operation in parentheses."
  (etypecase form
    (number (format stream "~a" form))
    (symbol (format stream "~(~a~)" form))
    (cons
     (if (eq (first form) 'call)
	 (progn
	   (format stream "~(~a~)(" (second form))
	   (loop for (argument . more) on (cddr form)
		 do (print-form argument stream)
		    (when more (write-char #\, stream)))
	   (write-char #\) stream))
	 (let ((operator (case (first form)
			   (expt #\^)
			   (t (char (symbol-name (first form)) 0)))))
	   (write-char #\( stream)
	   (if (rest (rest form))
	       (progn (print-form (second form) stream)
		      (format stream " ~c " operator)
		      (print-form (third form) stream))
	       (progn (write-char operator stream)
		      (print-form (second form) stream)))
	   (write-char #\) stream)))))
  form)

;;;; Self-test

(defparameter *examples*
  '(("1 + 2 * 3" 7)
    ("(1 + 2) * 3" 9)
    ("2 ^ 3 ^ 2" 512)
    ("-2 ^ 2" -4)
    ("max(1, 5, 3) - min(4, 2)" 3)
    ("sqrt(16) ; the rest is a comment" 4.0)
    ("10 / 4" 5/2))
  "Texts and the values they must give.")

(defun self-test ()
  "Run the examples; return T when every one gives its value."
  (let ((failures 0))
    (dolist (example *examples* (zerop failures))
      (destructuring-bind (text expected) example
	(handler-case
	    (let ((value (calc text)))
	      (unless (= value expected)
		(incf failures)
		(format t "~&~s gave ~s, not ~s~%" text value expected)))
	  (calc-error (condition)
	    (incf failures)
	    (format t "~&~s failed: ~a~%" text condition)))))))

(defun repl (&optional (stream *standard-input*))
  "Read lines from STREAM and print their values until an empty line.
Lines of the form \"name = expression\" bind a variable instead."
  (let ((environment '()))
    (loop
      (format t "~&calc> ")
      (finish-output)
      (let ((line (read-line stream nil "")))
	(when (string= (string-trim '(#\Space #\Tab) line) "")
	  (return environment))
	(handler-case
	    (let ((equals (position #\= line)))
	      (if equals
		  (let ((name (intern (string-upcase
				       (string-trim '(#\Space) (subseq line 0 equals)))
				      :calc))
			(value (evaluate (parse (subseq line (1+ equals)))
					 environment)))
		    (push (cons name value) environment)
		    (format t "~(~a~) = ~a~%" name value))
		  (format t "~a~%" (evaluate (parse line) environment))))
	  (calc-error (condition)
	    (format t "~a~%" condition)))))))

;;; calc.lisp ends here
