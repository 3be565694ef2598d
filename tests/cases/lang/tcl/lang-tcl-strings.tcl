set s "a \"quoted\" if"
set t "over
two lines with while"
set u "ends with backslash \\" ; set
set v {braces are program text with if}
set $if 1 ; puts $set
proc p {args} { return "x" }
set ifx 1; set x_if 2
IF Set SET
set w "tab	(paren) \[list\]"
puts \"not a string with if\" ; # comment with while
