#include <stdio.h>
/* a comment: "not a string" if */
int main(void)
{
	char c = 'x', d = '"';
	return printf("if (%c) \"%c\"\n", c, d); /* end */
}
