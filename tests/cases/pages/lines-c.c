

int x; /* a
   b */ y;

	if (x)z = 1;
last