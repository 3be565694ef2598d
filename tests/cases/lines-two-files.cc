
// first
int y;
