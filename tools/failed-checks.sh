#!/bin/sh
# After a failed `make test`: the failed checks' own words from every
# stage's log, last, where whoever reads only the end of the output sees
# them even when the other stages went on printing after.
#
#   tools/failed-checks.sh LOGS
set -u
for log in "$1"/*.log; do
    # GoogleTest's failure lines, each with what follows (the values compared).
    if grep -q ': Failure$' "$log"; then
        echo "the failed checks in $log:"
        grep -A 12 ': Failure$' "$log" | head -n 100 | sed 's/^/  /'
    fi
done
