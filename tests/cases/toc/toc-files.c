int x;
/* two */
int y;
int z;
int w;
