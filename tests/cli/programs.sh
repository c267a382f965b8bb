#!/bin/sh
# Both programs as a user starts them: --help, --version and mistakes answer
# at once, and a mistake opens no window: with no display to be had, a try
# would end in "cannot open a window" instead.
#
#   programs.sh GAME SIM VERSION
set -u
# The words as this test expects them, whatever the locale that runs it.
export LC_ALL=C.UTF-8
unset LANGUAGE
game=$1 sim=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
# The kept games are looked for here, never among those of whoever runs this.
export XDG_STATE_HOME="$work/state"
failures=0

# check WHAT STATUS OUT ERR PROGRAM ARGS...: the exit status, the first line
# of standard output (a shell pattern) and the whole of standard error.
check() {
    what=$1 want_status=$2 want_out=$3 want_err=$4
    shift 4
    "$@" <"$work/script" >"$work/out" 2>"$work/err"
    status=$?
    out=$(head -n 1 "$work/out")
    err=$(cat "$work/err")
    # shellcheck disable=SC2254
    case $out in
        $want_out) matched=yes ;;
        *) matched=no ;;
    esac
    if [ "$status" != "$want_status" ] || [ $matched = no ] || [ "$err" != "$want_err" ]; then
        echo "FAIL $what: exit status $status, want $want_status"
        echo "  standard output: $out"
        echo "  want:            $want_out"
        echo "  standard error:  $err"
        echo "  want:            $want_err"
        failures=$((failures + 1))
    fi
}

echo "state" >"$work/script"
for program in "$game" "$sim"; do
    p=$(basename "$program")
    try="try '$p --help'"
    check "$p --help" 0 "usage: $p *" "" "$program" --help
    check "$p --version" 0 "$p $version" "" "$program" --version
    check "$p --bogus" 2 "" "$p: unknown option '--bogus'; $try" "$program" --bogus
    check "$p -h" 2 "" "$p: unknown option '-h'; $try" "$program" -h
    check "$p --help=x" 2 "" "$p: option '--help' takes no value; $try" "$program" --help=x
done
check "mirvanto ARG" 2 "" "mirvanto: unexpected argument 'stray'; try 'mirvanto --help'" \
    "$game" stray
alone="mirvanto: --record, --replay and --list go one at a time, --no-keep only with a game \
played, and --exit-at-end only with --replay; try 'mirvanto --help'"
check "mirvanto --list --replay" 2 "" "$alone" "$game" --list --replay x
check "mirvanto --record --replay" 2 "" "$alone" "$game" --record a --replay b
check "mirvanto --no-keep --list" 2 "" "$alone" "$game" --no-keep --list
check "mirvanto --exit-at-end" 2 "" "$alone" "$game" --exit-at-end
kept="$XDG_STATE_HOME/mirvanto/recordings"
check "mirvanto --list, none kept" 0 "No game is kept in $kept yet." "" "$game" --list
check "mirvanto --replay last, none kept" 2 "" "mirvanto: no game is kept in $kept yet" \
    "$game" --replay last
# A recording that a later release made is refused before any window opens.
printf '# from a later release\nformat 99\nstart\n' >"$work/later.rec"
newer="recording format 99 is newer than this program's (2): a later release plays it"
check "mirvanto --replay, a newer format" 2 "" "mirvanto: line 2: $newer" \
    "$game" --replay "$work/later.rec"
check "mirvanto-sim, a newer format" 2 "" "mirvanto-sim: line 2: $newer" "$sim" "$work/later.rec"

# The simulator's script still comes from a file or from "-".
check "mirvanto-sim SCRIPT" 0 '{"time":0,*' "" "$sim" "$work/script"
check "mirvanto-sim -" 0 '{"time":0,*' "" "$sim" -

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "both programs' command lines as expected"
