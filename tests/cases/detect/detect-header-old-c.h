// don't: a line comment
const int x = 1'000; /* (c) */
