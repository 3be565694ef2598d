#!/bin/sh
# comment if then
echo $# ${#x} a#b ${x#*/} x=#y # real comment ( )
if [ -f x ]; then echo 'no escape \'; fi; echo 'over ( )
lines if'; done
echo "double \" if
over lines" $'ansi \' done' x=done ls -if /usr/bin/time
cat <<EOF
heredoc if then $x
EOF
cat <<-'END'
	indented if
	END
cat <<"Q" >out
quoted for
Q
for i in 1 2; do echo `date` ; done	# tab
case $x in a) ;; esac; ifx x_if
function f { time coproc x; }
