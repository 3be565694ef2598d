// line comment with class
/* block with namespace
   over lines */ namespace N { }
/* not /* nested */ int x;
/// doc comment with <summary> and 'quote
#if DEBUG
#region Setup
  #endregion
#endif
var s = "// not a comment /* nor this */";
