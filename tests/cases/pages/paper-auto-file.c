/* settings */
int main(void)
{
	if (x) return "(a)";
	return 0; // done
}
