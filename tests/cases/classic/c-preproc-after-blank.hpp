
#include <new>
#include <new>
