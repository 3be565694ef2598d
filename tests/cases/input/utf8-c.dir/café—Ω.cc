// Â© 2026 RenÃ©e MÃ¼ller â€” naÃ¯ve cafÃ©
/* Greek Î±Î²Î³, Cyrillic ĞŸÑ€Ğ¸, CJK ä¸­, emoji ğŸ˜€ */
int main()
{
	const char *s = "Î©mega â€˜qâ€™ â€œdâ€ â€“ ok";
	char c = 'Ã©';	// Ã  la
	intÃ± = Ã±int;
	Ãint x;
	/* bad: € À¯ í € ô€€ â‚ Â… ÿ “w” */
	return 0; // ï»¿ zwnbsp
}
Î±Î²	Î³	end
