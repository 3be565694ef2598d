(a) ; onetwo
(b "xy")
#| cd |# e
(f)
;
