(list #\( #\) #\" #\; #\| #\\ #\a #\space)
(char= c #\") "still code"
#\|# x ; real comment
(a #\
#\(#\)#\#| y
(b #\\) ; c
