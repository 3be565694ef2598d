/* open
#define X */ < int
"open
#define Y " < int
'open
#define Z ' < int
#define W < int
