# a comment with if and proc
set x 1 ;# comment after a semicolon with while
  # indented comment with foreach
if {$x} {# comment after a brace with return
    puts "not # a comment"
}
set y a#b
set z [list a #b]
