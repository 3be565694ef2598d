#!/usr/bin/awk -f
# comment with BEGIN and "quote
BEGIN { FS = ":" ; if (x) print "in a string: if \"quoted\" for" }
/^#/ { next }   # a regex with "#" is no comment
$1 ~ /a\/b"c/ && !/while/ { n = n / 2 / 3 }
{ s = "backslash \\" ; t = "open at line end with else
function f(a) { return a ; getline } END { printf "%d\n", n }
Begin end x_if ifx
