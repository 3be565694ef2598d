{ brace comment with begin and (* inside *) still brace }
(* paren comment with end and { inside } still paren *)
// line comment with if
{ over
  lines with while } x := 1;
(* a } does not close *) y := 2;
{ a *) does not close (paren) \ and	tab } z := 3;
{ { is no nesting } begin
{$IFDEF FPC} x {$ENDIF}
BEGIN Begin begin end.
