class x; // y
void f(int);
