#include <float.h>
#include <float.h>
 #include <float.h>
	#include <float.h>
# include <float.h>
#include "float.h"
#define NEG(x) if (x < 0) return
#define CMP(a, b) ((a) < (b) ? int : long > char)
#if A > B < int > char
#if_x<int
x < int > char
