install: all
	sed -e '1s|#!.*/sh|#!/bin/sh|' in.sh > out.sh # a shell comment with ifdef
	echo "it's # no comment" \
	  '# the same recipe line' # its comment
CFLAGS = -DNAME='x' # no recipe line: a comment, with else
SRCS = a.c \
	b'c.c # a continued assignment, no recipe line: a comment
clean:
	rm -f *.o '#tmp#' # else
