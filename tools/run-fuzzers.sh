#!/bin/sh
# Runs every fuzz target of a build for a few seconds, side by side, each
# from the seed files of tests/fuzz/corpus/NAME, and fails if any crashes.
# A crash's input is left in the folder the failure names.
set -eu
build=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
runs=$(mktemp -d)
pids=""
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    mkdir "$runs/$name" "$runs/$name/corpus"
    if [ -d "$root/tests/fuzz/corpus/$name" ]; then
        cp "$root/tests/fuzz/corpus/$name"/* "$runs/$name/corpus"/ 2>/dev/null || true
    fi
    echo "fuzz $name: ${seconds}s"
    (cd "$runs/$name" && "$target" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=1024 -print_final_stats=1 corpus 2>log) &
    pids="$pids $!:$name"
done
failed=0
for run in $pids; do
    name=${run#*:}
    if wait "${run%%:*}"; then
        grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$runs/$name/log" |
            sed "s/^/fuzz $name: /" || true
    else
        tail -n 40 "$runs/$name/log"
        echo "fuzz $name: FAILED; its input and log are in $runs/$name"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1
rm -rf "$runs"
