#!/bin/bash
# The game on real desktops: each under its own Xvfb at 1920 x 1080, with
# its window manager and panel, played as a new player would. On each it
# flies the ship to the top-right, bottom-left and bottom-right corners,
# goes fullscreen with Alt+Enter and back, opens the quit question and
# answers it No, then Yes; then it replays the recording that the game made
# in mirvanto-sim, and in the replay window, which must be the game's: its
# client area the same on X11, and its last frame, which stays until ESC,
# with the ship where the game showed it.
#
#   tests/desktops/matrix.sh BUILD [DESKTOP...]
#
# DESKTOP is any of: openbox-tint2 xfwm4-xfce4-panel icewm fluxbox
# mutter-tint2 weston-wayland (the game as a Wayland client of weston's x11
# back end) weston-xwayland (the game through Xwayland under weston); all of
# them when none is named. Three play side by side (MATRIX_JOBS says how
# many). Each leaves its logs, the recording and the screenshots
# (bottom-right, fullscreen, question; every one on a failure) in
# BUILD/desktops/DESKTOP/; the table of what each showed goes to standard
# output, BUILD/desktops/matrix.md and, with the failures,
# BUILD/desktops/matrix.log. Exit 1 when any desktop failed a check.
#
# The whole ship must show (every one of its lit pixels white or nearly, not
# under a panel, not beyond the screen) at every corner, in fullscreen and
# back (on weston, restored from maximised, the window must end inside the
# screen); on X11 its place on the screen must be the window's client area
# (xwininfo) plus its position in the recording's last `expect`, inside
# _NET_WORKAREA. Fullscreen must be the whole screen with no frame
# (_NET_FRAME_EXTENTS), its picture from the screen's corner; back, the
# window and the rectangle the game saw must be what they were. The
# question's box must show on the screen.
set -u

all_desktops="openbox-tint2 xfwm4-xfce4-panel icewm fluxbox mutter-tint2 weston-wayland weston-xwayland"
build=${1:?usage: tests/desktops/matrix.sh BUILD [DESKTOP...]}
shift
desktops=${*:-$all_desktops}
build=$(cd "$build" && pwd)
game=$build/mirvanto
sim=$build/mirvanto-sim
look=$build/tests/desktops/desktop_look
results=$build/desktops
title='^Nyil gombok: mozgas, CTRL: loves, ESC: kilepes$'
screen_w=1920
screen_h=1080
# How many desktops play at once: a compositor drawing in software takes a
# core, and a game slowed down meets more enemies on its way.
side_by_side=${MATRIX_JOBS:-3}

for tool in Xvfb xdotool xwininfo xprop /usr/bin/import /usr/bin/convert "$game" "$sim" "$look"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "matrix: $tool is missing (tools/install-deps.sh test installs the tools)" >&2
        exit 2
    fi
done

# ---- one desktop, run in a subshell of its own ------------------------------

pids=()
say() { echo "$(date +%T) $*" >>"$out/steps.log"; }
fail() {
    say "FAIL: $*"
    echo "$*" >>"$out/failures"
}
started() { pids+=("$1"); }

# Every process this desktop started, newest first: asked to end, then made to.
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        local alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && return
        sleep 0.2
    done
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
}

# waits until a command succeeds: wait_for SECONDS COMMAND...
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.2
    done
}

start_xvfb() {
    : >"$out/display"
    Xvfb -displayfd 9 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -noreset \
        9>"$out/display" >"$out/xvfb.log" 2>&1 &
    started $!
    wait_for 30 test -s "$out/display" || { fail "Xvfb did not start"; return 1; }
    export DISPLAY=:$(head -n1 "$out/display")
    game_display=$DISPLAY
}

has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
# A panel holds its place once the work area is smaller than the screen.
has_panel() { [ "$(workarea | awk '{print $4}')" -lt $screen_h ]; }
workarea() { xprop -root _NET_WORKAREA | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'; }

# A session bus, for the desktops whose parts talk over one.
session_bus() {
    eval "$(dbus-launch --sh-syntax)"
    started "$DBUS_SESSION_BUS_PID"
}

start_desktop() {
    export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_CACHE_HOME=$out/home/.cache
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
    case $1 in
        openbox-tint2)
            openbox --sm-disable >"$out/wm.log" 2>&1 & started $!
            wait_for 30 has_wm && { tint2 >"$out/panel.log" 2>&1 & started $!; }
            wait_for 30 has_panel ;;
        xfwm4-xfce4-panel)
            session_bus
            xfwm4 --compositor=off --sm-client-disable >"$out/wm.log" 2>&1 & started $!
            wait_for 30 has_wm && { xfce4-panel --sm-client-disable >"$out/panel.log" 2>&1 & started $!; }
            wait_for 30 has_panel ;;
        icewm)
            icewm >"$out/wm.log" 2>&1 & started $!
            wait_for 30 has_wm && wait_for 30 has_panel ;;
        fluxbox)
            fluxbox >"$out/wm.log" 2>&1 & started $!
            wait_for 30 has_wm && wait_for 30 has_panel ;;
        mutter-tint2)
            session_bus
            mutter --x11 --replace --sm-disable >"$out/wm.log" 2>&1 & started $!
            wait_for 30 has_wm && { tint2 >"$out/panel.log" 2>&1 & started $!; }
            wait_for 30 has_panel ;;
        weston-wayland | weston-xwayland)
            # A socket's path is short: the runtime folder is a temporary one.
            XDG_RUNTIME_DIR=$(mktemp -d /tmp/mirvanto-desktop-XXXXXX) || return 1
            export XDG_RUNTIME_DIR
            runtime=$XDG_RUNTIME_DIR
            local extra=""
            [ "$1" = weston-xwayland ] && extra=--xwayland
            weston --backend=x11-backend.so --width=$screen_w --height=$screen_h \
                --socket=wayland-mirvanto $extra >"$out/wm.log" 2>&1 & started $!
            wait_for 30 test -S "$XDG_RUNTIME_DIR/wayland-mirvanto" &&
                wait_for 30 grep -q 'launching.*weston-desktop-shell' "$out/wm.log" || return 1
            sleep 1  # the shell's panel
            if [ "$1" = weston-xwayland ]; then
                wait_for 30 grep -q 'xserver listening on display' "$out/wm.log" || return 1
                game_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/wm.log" | head -n1)
            fi ;;
        *)
            fail "no such desktop: $1"; return 1 ;;
    esac
}

shot() { /usr/bin/import -window root -depth 8 "ppm:$out/$1.ppm" 2>>"$out/import.log"; }
ship_in() { shot "$1" && "$look" ship "$out/$1.ppm"; }

# Keys go where a player's would: to the window that has the focus, and on
# weston to its own window, which hands them to the focused client.
focus_game() {
    local target
    if [ "$kind" = wayland ] || [ "$kind" = xwayland ]; then
        # weston gives the keyboard to the window clicked last; the click
        # lands below where a question's box would stand, far from weston's
        # own panel.
        # weston moves its pointer by the X pointer's motion, from where it
        # was: to the far corners and back, it stands where the X pointer does.
        target=$(xdotool search --class Weston | head -n1)
        [ -n "$target" ] && xdotool windowfocus --sync "$target" >/dev/null 2>&1
        xdotool mousemove --sync $((screen_w - 1)) $((screen_h - 1)) mousemove --sync 0 0 \
            mousemove --sync $((screen_w / 2)) $((screen_h * 4 / 5)) click 1
    elif [ -n "$window" ]; then
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
            xdotool windowfocus --sync "$window" >/dev/null 2>&1
    fi
    return 0
}

# The window's client area on the screen, "X Y W H", as the X server has it.
client_area() {
    DISPLAY=$game_display xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
client_is() { [ "$(client_area)" = "$1" ]; }
frame_extents() {
    DISPLAY=$game_display xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

# Holds KEYS, firing, until the ship, having moved, stands still (three
# looks alike); its place, or nothing when it does not show for a while.
fly() {
    local name=$1 first="" last="" same=0 missed=0 here
    shift
    xdotool keydown "$@"
    for _ in $(seq 120); do
        # Firing all the way clears the mines ahead.
        xdotool key ctrl
        sleep 0.3
        # A lost ship is back two seconds later; one that stays away has no
        # lives left.
        here=$(ship_in "$name") || {
            same=0
            missed=$((missed + 1))
            [ $missed -ge 12 ] && break
            continue
        }
        missed=0
        [ -z "$first" ] && first=$here
        if [ "$here" = "$last" ] && [ "$here" != "$first" ]; then
            same=$((same + 1))
            [ $same -ge 2 ] && break
        else
            same=0
            last=$here
        fi
    done
    xdotool keyup "$@"
    [ $same -ge 2 ] && echo "$last"
}

# Looks until the ship shows at WHERE (any place when empty) but not at
# NOT, LOOKS times at most (40).
ship_shows() {
    local name=$1 where=$2 not=${3:-} looks=${4:-40} here
    for _ in $(seq "$looks"); do
        here=$(ship_in "$name") && { [ -z "$where" ] || [ "$here" = "$where" ]; } &&
            [ "$here" != "$not" ] && {
            echo "$here"
            return 0
        }
        sleep 0.3
    done
    return 1
}

# Looks until the ship shows twice running at one place other than NOT,
# for a while: a compositor may show the window on its way between states.
ship_settles() {
    local name=$1 not=$2 last="" here
    for _ in $(seq 40); do
        if here=$(ship_in "$name") && [ "$here" != "$not" ]; then
            [ "$here" = "$last" ] && { echo "$here"; return 0; }
            last=$here
        fi
        sleep 0.3
    done
    return 1
}

question_shows() {
    for _ in $(seq 40); do
        shot question && "$look" question "$out/question.ppm" && return 0
        sleep 0.3
    done
    return 1
}
question_gone() {
    for _ in $(seq 40); do
        shot after-question && ! "$look" question "$out/after-question.ppm" >/dev/null && return 0
        sleep 0.3
    done
    return 1
}

# "a b c d" inside "x y w h": a box of edges within a rectangle by size.
inside() {
    local l t r b x y w h
    read -r l t r b <<<"$1"
    read -r x y w h <<<"$2"
    [ "$l" -ge "$x" ] && [ "$t" -ge "$y" ] && [ "$r" -le $((x + w)) ] && [ "$b" -le $((y + h)) ]
}

# The left edge, then the top-right and the bottom-right corners, so that
# the ship meets each edge in sight (the top-left corner lies under the
# lives' label, as it always did) on the shortest way, for a full tank lasts
# 50 s of flying and a loaded machine slows the game's ticks. The last one
# is where the ship stays.
fly_corners() {
    local corner at
    for corner in "left Left" "top-right Up Right" "bottom-right Down"; do
        set -- $corner
        at=$(fly "$@")
        if [ -z "$at" ]; then
            say "the ship did not show at the $1 bound"
            return 1
        fi
        say "the ship at the $1 bound at $at"
        bottom_right=$at
    done
}

game_window() {
    DISPLAY=$game_display xdotool search --onlyvisible --name "${1:-$title}" 2>/dev/null |
        head -n1 | grep .
}
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

play() {
    local name=$1
    window=""
    cd "$out/work" || return 1
    [ "$kind" = wayland ] && export WAYLAND_DISPLAY=wayland-mirvanto
    SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out/audio.raw \
        DISPLAY=$game_display "$game" --record "$out/game.rec" >"$out/game.out" 2>"$out/game.err" &
    game_pid=$!
    started $game_pid
    if [ "$kind" != wayland ]; then
        wait_for 60 game_window || { fail "no game window appeared"; return 1; }
        window=$(game_window)
    fi
    # Any key starts a game once the title screen takes keys; on Wayland
    # nothing says when the window is up.
    [ "$kind" = wayland ] && sleep 2
    local ship=""
    for _ in $(seq 20); do
        focus_game
        xdotool key space
        ship=$(ship_shows start "" "" 8) && break
    done
    [ -n "$ship" ] || { fail "the ship never showed after SPACE"; return 1; }
    say "playing, the ship at $ship"

    # Enemies may take all three lives on the way: the game then asks
    # whether to play again, and a new game flies the corners again.
    local attempt
    for attempt in 1 2 3 4 5; do
        fly_corners && break
        bottom_right=""
        question_shows >/dev/null || break
        say "no lives left: a new game"
        xdotool key i
        ship_shows again "" >/dev/null || break
    done
    [ -n "$bottom_right" ] || { fail "the ship did not show at every bound"; return 1; }
    read -r sx sy <<<"$bottom_right"
    ship_box="$sx $sy $((sx + 30)) $((sy + 15))"

    work=$(workarea)
    [ -n "$work" ] || work="0 0 $screen_w $screen_h"
    if [ -n "$window" ]; then
        area=$(client_area)
        frame=$(frame_extents)
        say "client area $area, frame ${frame:-none}, work area $work"
    fi
    inside "$ship_box" "$work" || fail "the ship ($ship_box) is not within the work area ($work)"
    if [ -n "$area" ]; then
        inside "$ship_box" "$area" || fail "the ship ($ship_box) is not within the client area ($area)"
    fi

    # Fullscreen: the whole screen, no frame, the picture from its corner.
    xdotool key alt+Return
    if [ -n "$window" ]; then
        wait_for 10 client_is "0 0 $screen_w $screen_h" ||
            fail "fullscreen is not the screen: $(client_area)"
        [ "$(frame_extents)" = "" ] || [ "$(frame_extents)" = "0 0 0 0" ] ||
            fail "fullscreen keeps a frame: $(frame_extents)"
    fi
    # The picture from the screen's corner: on X11 the ship moves by the
    # client area's place; on Wayland, where that is not told, anywhere but
    # where it was.
    if [ -n "$area" ]; then
        local cx cy
        read -r cx cy _ <<<"$area"
        fullscreen_ship=$(ship_shows fullscreen "$((sx - cx)) $((sy - cy))") ||
            fail "the ship did not show in fullscreen at $((sx - cx)) $((sy - cy))"
    else
        fullscreen_ship=$(ship_settles fullscreen "$bottom_right") ||
            fail "the ship did not show in fullscreen"
    fi
    say "fullscreen: the ship at ${fullscreen_ship:-nowhere}"

    xdotool key alt+Return
    back_ship=$(ship_shows back "$bottom_right") || fail "back from fullscreen, the ship is not where it was"
    if [ -n "$window" ]; then
        wait_for 10 client_is "$area" ||
            fail "back from fullscreen, the client area is $(client_area), not $area"
    fi

    # The quit question, answered No, then Yes.
    focus_game
    xdotool key Escape
    if question_shows >/dev/null; then
        local bar
        bar=$("$look" question "$out/question.ppm")
        inside "$bar" "$work" || fail "the question's title bar ($bar) is not within the work area ($work)"
        question_box=$bar
        xdotool key n
        question_gone || fail "No did not close the question"
    else
        fail "ESC showed no question"
    fi
    local status=""
    for _ in 1 2 3; do
        xdotool key Escape
        question_shows >/dev/null && xdotool key i
        if wait_for 10 game_ended; then
            wait "$game_pid"
            status=$?
            break
        fi
    done
    [ "$status" = 0 ] || fail "the game did not end with 0 (${status:-still running})"
}

# weston starts the window maximised (the replay's, as the game's); its
# restore button (libdecor's, at
# the right of the title bar, below weston's panel) must give a window that
# ends inside the screen: its last column and row, and the middle of each,
# are weston's background, not the game's black.
check_restore() {
    local x y
    xdotool mousemove --sync $((screen_w - 1)) $((screen_h - 1)) mousemove --sync 0 0 \
        mousemove --sync $((screen_w - 49)) 43 click 1
    sleep 2
    shot restored
    for at in "$((screen_w - 1)) $((screen_h - 1))" "$((screen_w - 1)) $((screen_h / 2))" \
        "$((screen_w / 2)) $((screen_h - 1))"; do
        read -r x y <<<"$at"
        [ "$(/usr/bin/convert "$out/restored.ppm" -format "%[pixel:p{$x,$y}]" info:)" != "srgb(0,0,0)" ] ||
            fail "restored, the window reaches ($x, $y): it is larger than the screen"
    done
    restored="ends inside the screen"
    say "restored: the window $restored"
}

# What the recording says: the ship at both far bounds of the rectangle the
# game saw, the same rectangle before fullscreen and after, and a replay in
# mirvanto-sim in which every expect holds.
check_recording() {
    local rec=$out/game.rec last x y l t r b
    [ -s "$rec" ] || { fail "no recording"; return 1; }
    last=$(grep '^expect ' "$rec" | tail -n1)
    x=$(sed -n 's/.*"jatekos":{"xhely":\(-\?[0-9]*\),.*/\1/p' <<<"$last")
    y=$(sed -n 's/.*"jatekos":{[^}]*"yhely":\(-\?[0-9]*\),.*/\1/p' <<<"$last")
    read -r l t r b <<<"$(sed -n 's/.*"ablak":\[\(-\?[0-9]*\),\(-\?[0-9]*\),\(-\?[0-9]*\),\(-\?[0-9]*\)\].*/\1 \2 \3 \4/p' <<<"$last")"
    if [ -z "$x" ] || [ -z "$r" ]; then
        fail "the recording's last expect has no ship or window"
        return 1
    fi
    game_ship="$x $y"
    game_rect="$l $t $r $b"
    local w=$((r - l)) h=$((b - t))
    { [ $((x + 44)) -ge $w ] && [ $((x + 40)) -lt $w ] && [ $((y + 44)) -ge $h ] && [ $((y + 40)) -lt $h ]; } ||
        fail "the ship ($x, $y) is not at the bottom-right bound of the rectangle $game_rect"
    [ "${fullscreen_ship:-}" = "$x $y" ] ||
        fail "in fullscreen the ship shows at ${fullscreen_ship:-nowhere}, not at its place ($x $y) from the screen's corner"
    if [ -n "$window" ]; then
        local cx cy sx sy
        read -r cx cy _ <<<"$area"
        read -r sx sy <<<"$bottom_right"
        [ "$((sx - x)) $((sy - y))" = "$cx $cy" ] ||
            fail "the ship shows at ($sx, $sy), not at the client area ($cx, $cy) plus its place ($x, $y)"
    fi
    # The rectangles the game saw: the last one before Alt+Enter is the one
    # it sees at the end, and between the two a fullscreen one.
    local before="" full="" presses=0 line
    while read -r line; do
        case $line in
            "syskey RETURN"*) presses=$((presses + 1)) ;;
            "window "*)
                if [ $presses = 0 ]; then
                    before=${line#window }
                elif [ $presses = 1 ]; then
                    read -r l t r b <<<"${line#window }"
                    [ "$l" = 0 ] && [ "$t" = 0 ] && [ $((r - l)) = $screen_w ] && full=${line#window }
                fi ;;
        esac
    done <"$rec"
    [ -n "$full" ] || fail "the recording shows no fullscreen rectangle between the two Alt+Enter"
    [ "$before" = "$game_rect" ] || fail "back from fullscreen the game sees $game_rect, before it it saw $before"
    (cd "$out/work" && "$sim" "$rec" >"$out/replay.out" 2>"$out/replay.err") ||
        fail "the recording does not replay: $(head -c 300 "$out/replay.err")"
}

# The replay window is the game's window: on the same desktop its client
# area is the game's, and the last frame, which stays at the end until ESC,
# shows the ship where the game showed it on the screen. Sped to 64x, the
# replay is soon at its end.
check_replay() {
    local replay_pid status=""
    cd "$out/work" || return 1
    SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=dummy DISPLAY=$game_display \
        "$game" --replay "$out/game.rec" >"$out/replay-window.out" 2>"$out/replay-window.err" &
    replay_pid=$!
    started $replay_pid
    if [ "$kind" != wayland ]; then
        wait_for 60 game_window '^mirvanto --replay ' || { fail "no replay window appeared"; return 1; }
        window=$(game_window '^mirvanto --replay ')
    else
        sleep 2
    fi
    focus_game
    for _ in 1 2 3 4 5 6 7 8; do xdotool key Right; done
    sleep 3
    replay_ship=$(ship_shows replay-end "$bottom_right" "" 200) ||
        fail "the replay's last frame does not show the ship where the game did ($bottom_right)"
    if [ -n "$area" ]; then
        replay_area=$(client_area)
        [ "$replay_area" = "$area" ] ||
            fail "the replay window's client area is $replay_area, the game's was $area"
    fi
    sleep 2
    kill -0 "$replay_pid" 2>/dev/null || fail "the replay window closed at its end"
    # Restored from maximised on weston, the window (the game's and the
    # replay's alike) fits.
    [ "$kind" = wayland ] && check_restore
    focus_game
    xdotool key Escape
    if wait_for 10 eval "! kill -0 $replay_pid 2>/dev/null"; then
        wait "$replay_pid"
        status=$?
    fi
    [ "$status" = 0 ] || fail "the replay did not end with 0 after ESC (${status:-still running})"
    say "replayed: the ship at ${replay_ship:-nowhere}, the client area ${replay_area:-unknown}"
}

run_desktop() {
    local name=$1
    out=$results/$name
    rm -rf "$out"
    mkdir -p "$out/work"
    : >"$out/failures"
    case $name in
        weston-wayland) kind=wayland driver=wayland ;;
        weston-xwayland) kind=xwayland driver=x11 ;;
        *) kind=x11 driver=x11 ;;
    esac
    runtime=""
    trap 'stop_all; [ -n "$runtime" ] && rm -rf "$runtime"' EXIT
    window="" area="" frame="" work="" ship_box="" bottom_right="" fullscreen_ship="" back_ship=""
    question_box="" game_rect="" game_ship="" replay_ship="" replay_area="" restored=""
    say "starting $name"
    if start_xvfb && start_desktop "$name"; then
        if play "$name"; then
            check_recording
            check_replay
        fi
    else
        fail "the desktop did not start"
    fi
    # The pictures that show each desktop, and on a failure every one.
    local pictures="bottom-right fullscreen question replay-end restored"
    [ -s "$out/failures" ] && pictures=$(cd "$out" && ls ./*.ppm | sed 's|^\./||; s|\.ppm$||')
    for picture in $pictures; do
        [ -s "$out/$picture.ppm" ] && /usr/bin/convert "$out/$picture.ppm" "$out/$picture.png"
    done
    rm -f "$out"/*.ppm "$out/audio.raw"
    local verdict=ok
    [ -s "$out/failures" ] && verdict=FAILED
    # Without an X window, where the client area lies shows by the ship.
    if [ -z "$area" ] && [ -n "$game_ship" ] && [ -n "$bottom_right" ]; then
        local gx gy bx by l t r b
        read -r gx gy <<<"$game_ship"
        read -r bx by <<<"$bottom_right"
        read -r l t r b <<<"$game_rect"
        area="$((bx - gx)) $((by - gy)) $((r - l)) $((b - t)) (by the ship)"
    fi
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "${area:-?}" \
        "${frame:-none}" "${work:-?}" "${game_rect:-?}" "${ship_box:-?}" \
        "${fullscreen_ship:+ship at $fullscreen_ship}" "${back_ship:+ship at $back_ship}" \
        "${question_box:-?}" "${replay_area:-}${replay_ship:+ ship at $replay_ship}" \
        "$verdict" >"$out/row"
}

# ---- the matrix -------------------------------------------------------------

mkdir -p "$results"
for name in $desktops; do
    while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do
        wait -n
    done
    (run_desktop "$name") &
done
wait

{
    echo "| desktop | client area (x y w h) | frame (l r t b) | work area (x y w h) | rectangle the game sees | the ship at the bottom-right bound (l t r b) | fullscreen | back | the question's title bar | the replay window | result |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
    for name in $desktops; do cat "$results/$name/row" 2>/dev/null || echo "| $name | | | | | | | | | | no result |"; done
} >"$results/matrix.md"
failed=""
for name in $desktops; do
    if [ -s "$results/$name/failures" ] || [ ! -f "$results/$name/row" ]; then
        failed="$failed $name"
    fi
done
{
    cat "$results/matrix.md"
    for name in $failed; do
        echo "$name failed (its steps: $results/$name/steps.log):"
        sed 's/^/  /' "$results/$name/failures" 2>/dev/null
    done
} | tee "$results/matrix.log"
[ -z "$failed" ]
