// line comment with fun
/* outer /* nested with val */ still comment with var */ fun main() {
    val s = "escaped \" quote with if"
    val t = "\"\"\"" + """raw with "quotes" and \ backslash
over lines with when"""
    val c = '"'; val d = '\''
    val u = "open at line end with while
    val `fun name with if` = 1
    val ifx = x_if; IF When
    val tab = "tab	(paren)"
}
