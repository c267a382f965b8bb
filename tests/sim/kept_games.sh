#!/bin/sh
# The kept games as the player meets them through the game itself: a run
# closed on the title screen, a folder of recordings the player may not
# read, and a state folder whose name holds control characters. The game
# runs on SDL's drivers that need no display nor sound device, and a signal
# closes it as its window's close box would.
#
#   kept_games.sh GAME
set -u
game=$1
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TZ=UTC
failures=0

fail() {
    echo "FAIL $row: $*"
    failures=$((failures + 1))
}

# A state folder for each row, twenty runs kept in it.
begin() {
    row=$1
    state="$work/$2"
    kept="$state/mirvanto/recordings"
    mkdir -p "$kept" || exit 1
    for day in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20; do
        printf 'start\nadvance 1000\n' >"$kept/2026-12-${day}T10-00-00Z.rec"
    done
    ls "$kept" >"$work/before"
}

# run STATUS OUT ERR COMMAND...: its exit status, standard output and error.
run() {
    want_status=$1 want_out=$2 want_err=$3
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" = "$want_status" ] || fail "exit status $status, want $want_status"
    [ "$(cat "$work/out")" = "$want_out" ] || fail "standard output: $(cat "$work/out")
  want:            $want_out"
    [ "$(cat "$work/err")" = "$want_err" ] || fail "standard error: $(cat "$work/err")
  want:           $want_err"
}

begin "a run closed on the title screen keeps nothing and removes nothing" title
# Its own --record file says when its window is there (and is no kept game).
XDG_STATE_HOME="$state" "$game" --record "$work/title.txt" 2>"$work/err" &
pid=$!
tries=0
until grep -qx start "$work/title.txt" 2>/dev/null || [ "$tries" -gt 600 ]; do
    tries=$((tries + 1))
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "exit status $status; $(cat "$work/err")"
ls "$kept" | cmp -s - "$work/before" || fail "the recordings changed: $(ls "$kept")"

# Root reads every folder: the row needs a user who cannot.
begin "an unreadable folder is told as unreadable" unreadable
chmod 0 "$kept"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
    denied="cannot read $kept: Permission denied"
    # shellcheck disable=SC2086
    run 1 "" "mirvanto: $denied" env XDG_STATE_HOME="$state" $as_nobody "$game" --list
    # shellcheck disable=SC2086
    run 2 "" "mirvanto: $denied" env XDG_STATE_HOME="$state" $as_nobody "$game" --replay last
elif [ "$(id -u)" != 0 ]; then
    run 1 "" "mirvanto: cannot read $kept: Permission denied" \
        env XDG_STATE_HOME="$state" "$game" --list
else
    echo "SKIP $row: root, without setpriv to be another user"
fi
chmod 700 "$kept"

escape=$(printf '\033')
bell=$(printf '\007')
begin "a path is printed escaped" "x${escape}[31m${bell}
y"
rm "$kept"/*
shown="$work/x\\x1b[31m\\x07\\x0ay/mirvanto/recordings"
run 0 "No game is kept in $shown yet." "" env XDG_STATE_HOME="$state" "$game" --list
run 2 "" "mirvanto: no game is kept in $shown yet" env XDG_STATE_HOME="$state" "$game" --replay last
printf 'start\nadvance 1000\n' >"$kept/2026-12-01T10-00-00Z.rec"
XDG_STATE_HOME="$state" "$game" --list >"$work/out" 2>&1
grep -q "$escape\|$bell" "$work/out" && fail "printed raw: $(cat "$work/out")"
grep -qF "$shown/2026-12-01T10-00-00Z.rec" "$work/out" || fail "not listed: $(cat "$work/out")"

[ "$failures" = 0 ]
