char *s = "if \"while\" ( ) \\";	int tab;
char c = '\''; char d = '"'; int n = 1'000'000; long h = 0xFF'FF;
char *u = u8"for" u"do" U"int" L"else";
char *open = "left open if
int after;
char *cont = "line \
continued if";
char *r = R"x(raw "if" )" \ )x" int;
#include <stdio.h>
#  define MAX(a, b) ((a) > (b) ? (a) : (b))
  #if defined(X) // directive
