s := 'it''s a begin';
t := '';
u := 'backslash \' ; if
v := 'open at line end then
w := 'tab	(paren) { not a comment } (* nor this *) // nor';
c := #39'x'#13#10;
ifx := x_if;
