// comment with fn and "quote
/// doc comment with const
const std = @import("std");
pub fn main() void {
    const s = "escaped \" quote with if";
    const c = '\''; const d = '"';
    const m =
        \\line string with "quotes" and while
        \\second line with // no comment
    ;
    const u = "open at line end with return
    var ifx = x_if;
}
