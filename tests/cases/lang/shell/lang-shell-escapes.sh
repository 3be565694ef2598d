echo \"if not a string\" \# not a comment \'done\'
echo "real string # if" # comment if
printf '%s\n' a\\ # after an escaped backslash, a comment
