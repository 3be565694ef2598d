#!/bin/sh
cat <<END
heredoc text if
END
echo "x $y" 'z' # done
