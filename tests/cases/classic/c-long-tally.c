/*
 * tally.c - count the words of its input files and print the most
 *	     frequent ones, with their counts, in descending order.
 *
 * usage: tally [-n count] [-i] [file ...]
 */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>
#include <errno.h>
#include "tally.h"

#ifndef TABLE_SIZE
#define TABLE_SIZE	4093		/* a prime, for the hash */
#endif

#define MAX_WORD	128
#define MIN(a, b)	((a) < (b) ? (a) : (b))
#define IS_WORD(c)	(isalnum((unsigned char)(c)) || (c) == '_')

typedef struct entry {
	struct entry	*next;		/* chain in one bucket */
	unsigned long	count;
	char		word[1];	/* allocated to fit */
} Entry;

enum order { BY_COUNT, BY_WORD };

static Entry *table[TABLE_SIZE];
static unsigned long distinct = 0;
static unsigned long total = 0;
static int fold_case = 0;
static const char *progname = "tally";

extern int optind;
extern char *optarg;
extern int getopt(int, char *const *, const char *);

static void fatal(const char *what, const char *why)
{
	fprintf(stderr, "%s: %s: %s\n", progname, what, why);
	exit(2);
}

static void *xmalloc(size_t n)
{
	void *p = malloc(n);

	if (p == NULL)
		fatal("out of memory", strerror(errno));
	return p;
}

/*
 * The classic multiplicative string hash.  Bytes are taken as
 * unsigned so that words with high-bit characters hash the same
 * on every machine.
 */
static unsigned int hash(const char *s)
{
	register unsigned int h = 0;

	while (*s != '\0')
		h = h * 31 + (unsigned char)*s++;
	return h % TABLE_SIZE;
}

static Entry *lookup(const char *word, int create)
{
	unsigned int h = hash(word);
	Entry *e;
	size_t len;

	for (e = table[h]; e != NULL; e = e->next)
		if (strcmp(e->word, word) == 0)
			return e;
	if (!create)
		return NULL;
	len = strlen(word);
	e = xmalloc(sizeof(Entry) + len);
	memcpy(e->word, word, len + 1);
	e->count = 0;
	e->next = table[h];
	table[h] = e;
	distinct++;
	return e;
}

/* Read one word into buf; return its length, or -1 at the end. */
static int next_word(FILE *fp, char *buf, int size)
{
	int c, n = 0;

	do {
		c = getc(fp);
		if (c == EOF)
			return -1;
	} while (!IS_WORD(c));

	while (c != EOF && IS_WORD(c)) {
		if (n < size - 1)
			buf[n++] = (char)(fold_case ? tolower(c) : c);
		c = getc(fp);
	}
	buf[n] = '\0';
	return n;
}

static void count_file(FILE *fp)
{
	char buf[MAX_WORD];

	while (next_word(fp, buf, sizeof buf) >= 0) {
		lookup(buf, 1)->count++;
		total++;
	}
}

/* Order for qsort: higher counts first, then words alphabetically. */
static int compare(const void *a, const void *b)
{
	const Entry *x = *(const Entry *const *)a;
	const Entry *y = *(const Entry *const *)b;

	if (x->count != y->count)
		return x->count > y->count ? -1 : 1;
	return strcmp(x->word, y->word);
}

static Entry **collect(void)
{
	Entry **all = xmalloc((distinct + 1) * sizeof *all);
	Entry *e;
	unsigned long n = 0;
	int i;

	for (i = 0; i < TABLE_SIZE; i++)
		for (e = table[i]; e; e = e->next)
			all[n++] = e;
	all[n] = NULL;
	return all;
}


/*
 * Printing.  Words are quoted when they hold anything but letters,
 * digits and underscores, so that "odd" words stand out:
 *	"don't"	  "a\b"	  'x'
 */
static void print_word(const char *w)
{
	const char *p;

	for (p = w; *p; p++)
		if (!IS_WORD(*p))
			break;
	if (*p == '\0') {
		fputs(w, stdout);
		return;
	}
	putchar('"');
	for (p = w; *p; p++) {
		switch (*p) {
		case '"':
			fputs("\\\"", stdout);
			break;
		case '\\':
			putchar('\\');
			putchar('\\');
			break;
		case '\t':
			fputs("\\t", stdout);
			break;
		default:
			putchar(*p);
		}
	}
	putchar('"');
}

static void print_table(Entry **all, unsigned long limit)
{
	unsigned long i;

	printf("%lu words, %lu distinct\n", total, distinct);
	for (i = 0; all[i] != NULL && i < limit; i++) {
		printf("%8lu\t", all[i]->count);
		print_word(all[i]->word);
		putchar('\n');
	}
}

static void free_table(void)
{
	Entry *e, *next;
	int i;

	for (i = 0; i < TABLE_SIZE; i++) {
		for (e = table[i]; e != NULL; e = next) {
			next = e->next;
			free(e);
		}
		table[i] = NULL;
	}
}

static unsigned long parse_count(const char *s)
{
	char *end;
	long n;

	errno = 0;
	n = strtol(s, &end, 10);
	if (errno != 0 || *end != '\0' || n <= 0)
		fatal("bad count", s);
	return (unsigned long)n;
}

static void usage(void)
{
	fprintf(stderr, "usage: %s [-n count] [-i] [file ...]\n", progname);
	exit(1);
}

int main(int argc, char **argv)
{
	unsigned long limit = 20;
	Entry **all;
	int c, status = 0;

	if (argc > 0 && argv[0] != NULL)
		progname = argv[0];
	while ((c = getopt(argc, argv, "n:i")) != -1) {
		switch (c) {
		case 'n':
			limit = parse_count(optarg);
			break;
		case 'i':
			fold_case = 1;
			break;
		default:
			usage();
		}
	}

	if (optind == argc)
		count_file(stdin);
	for (; optind < argc; optind++) {
		FILE *fp = fopen(argv[optind], "r");

		if (fp == NULL) {
			fprintf(stderr, "%s: %s: %s\n", progname,
				argv[optind], strerror(errno));
			status = 1;
			continue;
		}
		count_file(fp);
		fclose(fp);
	}

	all = collect();
	qsort(all, distinct, sizeof *all, compare);
	print_table(all, MIN(limit, distinct));
	free(all);
	free_table();
	return status;
}
