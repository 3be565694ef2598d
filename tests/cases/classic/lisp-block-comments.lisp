#| a #| b |# c |#
(f |# g)
#| one ; not a line comment "no string" \ (x)
   two |# (h)
"#| not ; a comment" x
#||# y #|z|#
#| x #\|# y |# z
