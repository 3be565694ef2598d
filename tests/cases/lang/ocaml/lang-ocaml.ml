(* comment with let and "quote *)
(* outer (* nested with match *) still comment with in *) let x = 1
let f' x = x + 1 and g (a : 'a) = 'x' :: '\'' :: '\n' :: []
let s = "escaped \" quote with if" ^ "over
two lines with then"
let q = {|quoted with "quotes" and fun|}
let tab = "tab	(paren)"
type t = A | B of int  (* trailing *)
LET ifx = x_if
