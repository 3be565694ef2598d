one
twothree

"ss"
ab
