# comment with ifeq and include
include config.mk
-include $(DEPS)
sinclude other.mk
ifeq ($(CC),gcc)
CFLAGS += -Wall # trailing comment with endif
else ifneq ($(x),y)
endif
ifdef DEBUG
endif
define two-lines
echo "if"
endef
export PATH
override X := src/include -Iinclude/define x-define ../include
vpath %.c src
undefine X
private Y = 'it's' "a"
Include IFEQ include_dir ifeqx
N = 1#glued: no comment with endif
H = \# not a comment with ifdef
all:
	@echo 'done' "#" tab(paren) # shell comment with define
	sed -e 's/#.*//' $< # else
	@# silent recipe comment with include
