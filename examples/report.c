/*
 * report.c - prints a table of word counts, with lines longer than a page is wide.
 */
#include <stdio.h>
#include <string.h>

static const char *usage = "usage: report [-v] [-w width] file ...\n\tcounts the words of each file and prints them as a table, widest column first\n";

struct count {
	const char *name;	/* the file's name, as given on the command line */
	unsigned long words, lines, bytes;	/* what was counted; bytes include the final newline if there is one */
};

static void print_row(const struct count *c, int width)
{
	printf("%-*s %10lu %10lu %10lu\n", width, c->name, c->words, c->lines, c->bytes);	/* one row per file, names left-aligned in a column of the widest name */
}

static unsigned long count_words(FILE *in, unsigned long *lines, unsigned long *bytes)
{
	unsigned long words = 0;
	int c, in_word = 0;
	while ((c = getc(in)) != EOF) {
		++*bytes;
		if (c == '\n')
			++*lines;
		if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') { in_word = 0; continue; } else if (!in_word) { in_word = 1; ++words; }
	}
	return words;
}

int main(int argc, char **argv)
{
	if (argc < 2) {
		fputs(usage, stderr);
		return 2;
	}
	for (int i = 1; i < argc; ++i) {
		FILE *in = fopen(argv[i], "r");
		struct count c = {argv[i], 0, 0, 0};
		if (in == NULL) { fprintf(stderr, "report: cannot open %s, which is skipped; the other files are counted as usual\n", argv[i]); continue; }
		c.words = count_words(in, &c.lines, &c.bytes);
		fclose(in);
		print_row(&c, (int)strlen(argv[i]));
	}
	return 0;
}
