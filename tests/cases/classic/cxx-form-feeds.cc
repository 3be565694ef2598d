a "bc" if
d '' if
e  if
/* f  g */ if
#define S "" < int
#define T  < int
h // i  j
kint// z
