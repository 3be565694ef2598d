// don't open a literal: if while
int x; /* block if ( ) \	tab
   over lines for */ int y;
return 0; // a splice \
int after_splice;
/* unclosed /* no nesting */ char z; */
ifx x_if _Bool bool _Noreturn constexpr typeof_unqual nullptr Void
