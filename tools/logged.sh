#!/bin/sh
# Runs one step of `make test` with its output in a log of its own, and
# says in one line how it went; when it fails, the end of its log as well.
#
#   tools/logged.sh LOG COMMAND...
set -u
log=$1
shift
name=$(basename "$log" .log)
start=$(date +%s)
"$@" >>"$log" 2>&1
status=$?
seconds=$(($(date +%s) - start))
if [ "$status" -eq 0 ]; then
    echo "$name: done in $seconds s"
    exit 0
fi
echo "$name: FAILED after $seconds s; the end of $log:"
tail -n 60 "$log" | sed 's/^/  /'
# The log's last line says so, for tools/failed-checks.sh.
echo "logged: the step failed with exit status $status" >>"$log"
exit "$status"
