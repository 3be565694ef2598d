// line comment with def
/* outer /* nested val */ still var */ object Main {
  val s = "escaped \" quote with if"
  val t = """raw with "quotes" and \ backslash
over lines with match"""
  val c = 'x'; val q = '"'; val e = '\''
  val sym = 'symbol ; if
  val `type` = 1
  val ifx = x_if; IF Match
  val i = s"interp $x with for"
  val tab = "tab	(paren)"
}
