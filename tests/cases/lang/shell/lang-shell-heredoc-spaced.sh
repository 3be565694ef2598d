cat << EOF
if "inside"
EOF
cat <<- 'END'
	for x
	END
x=$((1 << 2)); cat <<< "$x"; if true; then :; fi
