#!/bin/sh
# A collector loader for tests, installed under the loaders' names. It records
# its name and arguments in called.txt beside it, keeps a copy of the file it
# was given to send as sent.txt, writes payload.txt beside it as the file it
# receives, and ends with the code held in exit_code.txt (0 without one).
# While hold.txt is there it waits first, and it writes done.txt at its end;
# fds.txt lists the files it was handed open.
here=$(dirname "$0")
{ basename "$0"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$here/called.txt"
for fd in /proc/$$/fd/*; do readlink "$fd"; done > "$here/fds.txt" 2>/dev/null
while [ -f "$here/hold.txt" ]; do sleep 0.05; done
case "$1" in
  -p*) file=$2 ;;
  *) file=${1%%,*} ;;
esac
if [ -n "$file" ]; then
  if [ -f "$here/payload.txt" ]; then
    cp "$here/payload.txt" "$file"
  elif [ -f "$file" ]; then
    cp "$file" "$here/sent.txt"
  fi
fi
code=0
[ -f "$here/exit_code.txt" ] && code=$(cat "$here/exit_code.txt")
: > "$here/done.txt"
exit "$code"
