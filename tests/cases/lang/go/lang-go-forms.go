package main
// comment func
/* block ( ) \
   go */
var s = "if \"x\" \\" + `raw \ if
over lines`	// tab
var r = '\''; var q = '"'; var u = '\u00e9'
func f() { defer g(); go h(); return nil; int(x) } // int nil plain
var ifx, x_if = 1, 2
