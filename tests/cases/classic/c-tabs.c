a	"b		c"	if
/*	x	*/	if
'	'	if
#include	<	int	>
