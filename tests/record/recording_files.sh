#!/bin/sh
# Recordings are data: nothing lost, nothing overwritten, nothing written by
# a replay. One row for each way a user may try --record, --replay and
# mirvanto-sim against the files they name. The game runs on SDL's drivers
# that need no display nor sound device; "no display" is X11 without one.
#
#   recording_files.sh GAME SIM
set -u
game=$1 sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs' words as the rows expect them, whatever locale runs this;
# one row asks for German itself.
export LC_ALL=C.UTF-8
unset LANGUAGE
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
# Every game is kept: here, never among the recordings of whoever runs this.
export XDG_STATE_HOME="$work/state"
failures=0

fail() {
    echo "FAIL $row: $*"
    failures=$((failures + 1))
}

# A fresh folder for each row, the working directory of its programs.
begin() {
    row=$1
    dir="$work/$(printf '%s' "$row" | tr -c 'A-Za-z0-9' _)"
    mkdir "$dir" && cd "$dir" || exit 1
}

# wait_until COMMAND...: true once it holds, within 20 s.
wait_until() {
    tries=0
    while ! "$@"; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || return 1
        sleep 0.1
    done
}

said() {
    [ -s err ]
}

recording_begun() {
    grep -qx start "$1" 2>/dev/null
}

# end_game: the game, asked to end as a signal asks it, ends; its status.
end_game() {
    kill -TERM "$pid"
    wait "$pid"
    status=$?
}

expect_status() {
    [ "$status" = "$1" ] || fail "exit status $status, want $1; standard error: $(cat err)"
}

expect_said() {
    [ "$(cat err)" = "$1" ] || fail "standard error: $(cat err)
  want:           $1"
}

# The whole of a file, its last line end kept.
content() {
    cat "$1" && printf .
}

begin "record to a full device"
SDL_VIDEODRIVER=dummy "$game" --record /dev/full 2>err &
pid=$!
wait_until said || fail "nothing said"
kill -0 "$pid" 2>/dev/null || fail "the game did not go on"
end_game
expect_status 1
expect_said "mirvanto: cannot write /dev/full: No space left on device; the recording stops here"

begin "record to a full device, in German"
# The system's words come whole, in UTF-8, not with ? for their accented
# letters. The locale is made here (LOCPATH), the machine's left as it is;
# without the locale's source or the C library's German catalogue, skipped.
if [ -f /usr/share/i18n/locales/de_DE ] && [ -f /usr/share/locale/de/LC_MESSAGES/libc.mo ] &&
    mkdir "$work/locales" &&
    localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1; then
    LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 SDL_VIDEODRIVER=dummy \
        "$game" --record /dev/full 2>err &
    pid=$!
    wait_until said || fail "nothing said"
    end_game
    case $(cat err) in
        "mirvanto: cannot write /dev/full: "*"Gerät"*"; the recording stops here") ;;
        *) fail "standard error: $(cat err)" ;;
    esac
else
    echo "skipped: $row (no de_DE locale source or German libc catalogue)"
fi

begin "record past the file size limit"
# The limit lets the start of the recording in, not the state checked at the end.
# Unkept: the kept copy would meet the limit too, and say so in a line of its own.
SDL_VIDEODRIVER=dummy env --default-signal=XFSZ sh -c 'ulimit -f 2 && exec "$@"' sh \
    "$game" --no-keep --record game.txt 2>err &
pid=$!
wait_until recording_begun game.txt || fail "the recording did not begin"
end_game
expect_status 1
expect_said "mirvanto: cannot write game.txt: File too large; the recording stops here"
[ "$(tail -c 1 game.txt | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends mid-line"
"$sim" game.txt >/dev/null 2>&1 || fail "what was written does not replay"

begin "record over a file, with no display and then with one"
printf 'a game worth keeping\n' >keep.txt
env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" --record keep.txt 2>err
status=$?
expect_status 1
[ "$(content keep.txt)" = "$(printf 'a game worth keeping\n.')" ] || fail "keep.txt changed"
[ "$(ls -A)" = "$(printf 'err\nkeep.txt')" ] || fail "the folder holds $(ls -A)"
SDL_VIDEODRIVER=dummy "$game" --record keep.txt 2>err &
pid=$!
wait_until recording_begun keep.txt || fail "the recording did not replace keep.txt"
end_game
expect_status 0
head -n 1 keep.txt | grep -q '^# A game of Mirvanto' || fail "keep.txt is no recording"

begin "record onto a file the game reads"
printf 'the mine\n' >akna.bmp
ln akna.bmp mine.txt
for target in akna.bmp ./ufo.bmp mine.txt; do
    env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" --record "$target" 2>err
    status=$?
    expect_status 2
    read_name=$(basename "$target")
    [ "$target" = mine.txt ] && read_name=akna.bmp
    expect_said "mirvanto: --record $target: the game reads $read_name from the working directory; record into another file"
done
[ "$(content akna.bmp)" = "$(printf 'the mine\n.')" ] || fail "akna.bmp changed"
[ ! -e ufo.bmp ] || fail "ufo.bmp was made"

begin "replay a FIFO"
mkfifo fifo
SDL_VIDEODRIVER=dummy timeout 30 "$game" --replay fifo 2>err
status=$?
expect_status 2
expect_said "mirvanto: fifo: not a regular file but a FIFO"

begin "replay a recording that writes frames"
printf 'start\nadvance 100\nframe v.txt\nadvance 10\nframe w.png\n' >c.rec
printf 'a file worth keeping\n' >v.txt
SDL_VIDEODRIVER=dummy timeout 30 "$game" --replay c.rec --exit-at-end 2>err
status=$?
expect_status 0
expect_said "mirvanto: line 3: frame lines are skipped: a replay writes no file"
[ "$(content v.txt)" = "$(printf 'a file worth keeping\n.')" ] || fail "v.txt changed"
[ ! -e w.png ] || fail "w.png was written"
"$sim" c.rec 2>err
[ "$(head -c 4 w.png | od -An -c | tr -d ' ')" = '211PNG' ] || fail "mirvanto-sim wrote no frame"

begin "replay a script that never paints: no window to wait in at its end"
printf 'desktop 640 480\n' >unpainted.rec
SDL_VIDEODRIVER=dummy timeout 30 "$game" --replay unpainted.rec 2>err
status=$?
expect_status 0

begin "replay the file named -"
printf 'start\nadvance 10\n' >-
printf 'start\nexpect {"running":false}\n' >standard-input
SDL_VIDEODRIVER=dummy timeout 30 "$game" --replay - --exit-at-end <standard-input 2>err
status=$?
expect_status 0
expect_said ""

begin "mirvanto-sim whose reader goes away"
printf 'start\nadvance 3600000\nevents\n' >hour.txt
{
    env --default-signal=PIPE "$sim" hour.txt 2>err
    echo $? >status
} | head -c 1 >/dev/null
status=$(cat status)
expect_status 3
expect_said "mirvanto-sim: line 3: cannot write the output: Broken pipe"

begin "mirvanto-sim over hours without events"
# Ten hours on the title screen: some 2.9 million lines of trace.
printf 'start\nadvance 36000000\nevents\n' >hours.txt
"$sim" hours.txt >out 2>err
status=$?
expect_status 0
head -n 1 out | grep -qx 'dropped [0-9]* earlier events' || fail "first line: $(head -n 1 out)"
lines=$(wc -l <out)
if [ "$lines" -le 1048576 ] || [ "$lines" -gt 2097153 ]; then
    fail "$lines lines of events: at least the latest 1048576 and the end, fewer than twice as many"
fi
[ "$(tail -n 1 out)" = end ] || fail "the events do not end with end"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "every recording case as expected"
