#!/bin/sh
# Runs every fuzz target of a build for a few seconds each, from the seed
# files of tests/fuzz/corpus/NAME, and fails on the first crash.
set -eu
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    work=$(mktemp -d)
    if [ -d "$root/tests/fuzz/corpus/$name" ]; then
        cp "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
    fi
    echo "fuzz $name: ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 \
        -print_final_stats=1 "$work" 2>"$work.log" || { tail -n 40 "$work.log"; exit 1; }
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$work.log" || true
    rm -rf "$work" "$work.log"
done
