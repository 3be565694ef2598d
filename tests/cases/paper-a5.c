int x; /* c */
	y = "(";
