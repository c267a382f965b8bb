#!/bin/sh
# After a failed `make test`: the failed checks' own words from the log of
# every step that failed, last, where whoever reads only the end of the
# output sees them even when the other stages went on printing after.
#
#   tools/failed-checks.sh LOGS
#
# A step's log ends with tools/logged.sh's line when the step failed. Of a
# ctest run, each failed test by name, with its own output: a GoogleTest's
# failure lines and what follows each (the values compared), any other
# test's (a shell or Python test, the fence check) last 40 lines. Of any
# other step, its lines that say FAIL or error with the indented lines
# under them, or else its last 20 lines.
set -u

# The output of each failed test in a ctest log.
ctest_failures() {
    awk '
    function flush(   i, from, shown) {
        if (name == "") return
        while (n > 0 && line[n] == "") n--
        print name ":"
        for (i = 1; i <= n; i++) {
            if (line[i] ~ /: Failure$/) {
                for (from = i; from <= n && from < i + 13; from++) print "  " line[from]
                shown = 1
            }
        }
        if (!shown) {
            from = n > 40 ? n - 39 : 1
            if (from > 1) print "  (" from - 1 " lines before these left out)"
            for (i = from; i <= n; i++) print "  " line[i]
        }
        name = ""
        n = 0
    }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
        flush()
        if ($0 ~ /\*\*\*/) {
            name = $0
            sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name)
            how = $0
            sub(/.*\*\*\*/, "", how)
            sub(/ +[0-9.]+ sec$/, "", how)
            sub(/ .*$/, "", name)
            name = name " (" how ")"
        }
        next
    }
    /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { flush(); next }
    name != "" { line[++n] = $0 }
    END { flush() }
    ' "$1"
}

# The lines of any other step that say it failed.
own_words() {
    grep -v '^logged: ' "$1" | awk '
    /FAIL|[Ee]rror|ERROR/ { print; under = 20; found = 1; next }
    under > 0 && /^[[:space:]]/ { print; under--; next }
    { under = 0; last[NR % 20] = $0; lines = NR }
    END {
        if (found) exit
        for (i = lines > 19 ? lines - 19 : 1; i <= lines; i++) print last[i % 20]
    }'
}

for log in "$1"/*.log; do
    [ -f "$log" ] && grep -q '^logged: the step failed' "$log" || continue
    echo "the failed checks in $log:"
    if grep -q '^The following tests FAILED:' "$log"; then
        ctest_failures "$log"
    else
        own_words "$log"
    fi | head -n 200 | sed 's/^/  /'
done
