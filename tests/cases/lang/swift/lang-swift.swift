// line comment with func
/* outer /* nested let */ still var */ func f() {
    let s = "escaped \" quote with if"
    let t = """
        multiline with "quotes" and if \"""
        """
    let r = #"raw with "quotes" and \ if"#
    let r2 = ##"raw with "# inside and if"##
    let r3 = #"""
        raw multiline with """ and if
        """#
    let `default` = 1
    let u = "open at line end with while
#if os(Linux)
#endif
    let ifx = x_if; IF Self self
}
