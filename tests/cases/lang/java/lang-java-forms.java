/** doc if ( ) \ */ public class A {
  String t = """
    text block if "quoted" \""" ( )
    """;
  char c = '\''; char q = '"'; String s = "while \"x\" \\";
  var record = true; int _x = _; // var, record plain
	Object o = null; String open = "left open if
  int ifx, x_if;
}
