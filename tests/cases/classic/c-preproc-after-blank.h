

#include <float.h>
#include <float.h>
