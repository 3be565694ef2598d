/*
 * queue.c - a fixed-size ring buffer of integers.
 */
#include <stdio.h>
#include <stdlib.h>

#define CAPACITY 8

struct queue {
	int items[CAPACITY];
	unsigned head, count;
};

static int push(struct queue *q, int value)
{
	if (q->count == CAPACITY)
		return -1;	/* full */
	q->items[(q->head + q->count++) % CAPACITY] = value;
	return 0;
}

static int pop(struct queue *q, int *value)
{
	if (q->count == 0)
		return -1;	/* empty */
	*value = q->items[q->head];
	q->head = (q->head + 1) % CAPACITY;
	q->count--;
	return 0;
}

int main(void)
{
	struct queue q = { {0}, 0, 0 };
	int v;

	for (v = 1; v <= 10; v++)
		if (push(&q, v * v) != 0)
			printf("queue full at %d\n", v);
	while (pop(&q, &v) == 0)
		printf("%d\n", v);
	return EXIT_SUCCESS;
}
