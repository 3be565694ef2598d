aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa		z
											x
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb								c
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd			
eeeeeeeeee									f
