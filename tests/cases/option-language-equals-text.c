int x; /* (c) */
