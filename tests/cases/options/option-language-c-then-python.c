def f(): pass  # (c)
int x; // c
