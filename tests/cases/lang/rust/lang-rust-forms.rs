/// doc comment fn
//! inner doc
/* outer /* nested fn ( ) \ */ still comment */ fn f<'a>(x: &'a str) -> &'a str { x }
let s = "if \"x\"
over lines"; let r = r#"raw "fn" \"#; let rr = r"plain raw \";
let b = b"bytes if"; let bc = b'\''; let c = '"'; let e = '\n'; let u = '\u{1F600}';
let br = br##"raw "# bytes"##; let ifx = x_if; union; macro_rules!	// tab
let life: &'static str = "x"; let ch = 'a'; let cs = c"cstr";
/* unclosed /* nest */
fn still_comment() */ fn g() {}
