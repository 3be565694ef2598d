-- comment with procedure and "quote
with Ada.Text_IO; use Ada.Text_IO;
procedure Main is
   S : String := "say ""begin"" now";
   C : Character := 'x';
   D : Character := '"'; E : Character := '-';
   N : Integer := S'Length + S'First; -- attributes are code
   B : Boolean := Character'Pos (C) > 0 and then True;
   T : String := "tab	(paren) -- not a comment";
   U : String := "open at line end with loop
BEGIN
   Put_Line (S); -- trailing
   Null; IS_ok := x_if;
end Main;
