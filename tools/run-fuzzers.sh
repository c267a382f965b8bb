#!/bin/sh
# Runs every fuzz target of a build, side by side, one core each, each from
# the seed files of tests/fuzz/corpus/NAME and with its dictionary, and
# fails if any crashes. A crash's input is left in the folder the failure
# names. Each target's rate is printed as it ends.
#
#   run-fuzzers.sh BUILD SECONDS [RUNS]
#
# Each runs for SECONDS, or, given RUNS, until it has run that many inputs
# (SECONDS then the most it may take).
set -eu
build=$(cd "$1" && pwd)
seconds=$2
runs_wanted=${3:-}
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
    # The readers of scripts and recordings share the script's words.
    case $name in
        sim | kept_list | recording_head) dict="$root/tests/fuzz/sim.dict" ;;
        *) dict="$root/tests/fuzz/$name.dict" ;;
    esac
    set -- -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -print_final_stats=1
    [ -f "$dict" ] && set -- "$@" -dict="$dict"
    [ -n "$runs_wanted" ] && set -- "$@" -runs="$runs_wanted"
    echo "fuzz $name: ${runs_wanted:+$runs_wanted inputs, at most }${seconds}s"
    (cd "$runs/$name" && "$target" "$@" corpus 2>log) &
    pids="$pids $!:$name"
done
failed=0
for run in $pids; do
    name=${run#*:}
    if wait "${run%%:*}"; then
        # "Done 41260 runs in 21 second(s)"
        sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$runs/$name/log" |
            while read -r done took; do
                echo "fuzz $name: $done inputs in ${took}s, $((done / (took > 0 ? took : 1))) inputs/s"
            done
    else
        tail -n 40 "$runs/$name/log"
        echo "fuzz $name: FAILED; its input and log are in $runs/$name"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1
rm -rf "$runs"
