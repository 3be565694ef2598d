var a = "escaped \" quote with if";
var b = @"verbatim ""if"" with \ backslash
over lines with while";
var c = $"interp {x} with for \" more";
var d = $@"both ""for"" \
lines";
var e = @$"other order ""if""";
var f = """
    raw with "quotes" and if
    """;
var g = $"""raw interp {x} with else""";
char h = '"'; char i = '\''; char j = '\\';
var k = "tab	(paren)";
var l = "open at line end with return
int ifx = x_if; IF Class;
