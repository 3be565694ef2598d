/* sheets */
#include <stdio.h>

int main(void)
{
	int i;	/* a tab */
	for (i = 0; i < 3; i++)
		printf("%d\n", i);		/* two */
	return 0;
}

static int f(int a)
{
	return a	* 2;
}

/* end of the file,
   in a comment */
int g;
