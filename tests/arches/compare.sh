#!/bin/sh
# make test-arches: the same bytes on every architecture. Each script of
# arches_scripts (the golden runs, long seeded games) is played by the
# native mirvanto-sim and by each ARCH's, cross-built by tools/cross-sim.sh
# and run under qemu-user; their output (states and traces), their errors
# and exit status, and every frame they write must be the same to the byte,
# and a script too large to read is refused alike. A difference names the
# first differing line of the output, or frame.
#
#   tests/arches/compare.sh NATIVE_BUILD FOLDER ARCH...
#
# FOLDER is tools/cross-sim.sh's; the scripts and what each run wrote stay
# in FOLDER/scripts, FOLDER/native and FOLDER/ARCH/out.
set -eu

# play PROGRAM SCRIPT FOLDER: one run, in FOLDER as its working directory
# (empty: the built-in bitmaps and waves), its output in output.txt, its
# errors and exit status in errors.txt.
if [ "${1:-}" = --play ]; then
    mkdir -p "$4"
    cd "$4"
    status=0
    # A run takes seconds even under qemu: one that hangs fails in minutes.
    timeout 300 "$2" "$3" >output.txt 2>errors.txt || status=$?
    echo "exit $status" >>errors.txt
    exit 0
fi

native=${1:?usage: tests/arches/compare.sh NATIVE_BUILD FOLDER ARCH...}
folder=${2:?usage: tests/arches/compare.sh NATIVE_BUILD FOLDER ARCH...}
shift 2
native=$(cd "$native" && pwd)
folder=$(cd "$folder" && pwd)
export LC_ALL=C.UTF-8

rm -rf "$folder/scripts" "$folder/native"
"$native/tests/arches/arches_scripts" "$folder/scripts"
names=$(cd "$folder/scripts" && ls | sed 's/\.txt$//')

# Every run, side by side: a line for each of its program, script and folder.
{
    for name in $names; do
        printf '%s\n' "$native/mirvanto-sim" "$folder/scripts/$name.txt" "$folder/native/$name"
        for arch in "$@"; do
            rm -rf "$folder/$arch/out/$name"
            printf '%s\n' "$folder/$arch/run" "$folder/scripts/$name.txt" "$folder/$arch/out/$name"
        done
    done
} | xargs -d '\n' -P "${JOBS:-4}" -n 3 sh "$0" --play

# first_difference A B: the number of the first line where they differ, or
# that one of them lacks.
first_difference() {
    said=$(cmp "$1" "$2" 2>&1 || true)
    case $said in
    *"differ: "*) echo "$said" | sed -n 's/.*, line \([0-9]*\)$/\1/p' ;;
    *EOF*) echo $(($(echo "$said" | sed -n 's/.*, line \([0-9]*\).*$/\1/p') + 1)) ;;
    esac
}
# show_difference LINE A B LABEL: where in that line A and B part, with
# what each has around it (a state line may be long).
show_difference() {
    awk -v a="$(sed -n "$1p" "$2")" -v b="$(sed -n "$1p" "$3")" -v label="$4" 'BEGIN {
        for (i = 1; i <= length(a) && substr(a, i, 1) == substr(b, i, 1); i++) {}
        from = i > 80 ? i - 80 : 1
        printf "  from character %d:\n  native: %s\n  %s: %s\n", i, substr(a, from, 160), label,
            substr(b, from, 160)
    }'
}

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
frames=0
for name in $names; do
    want=$folder/native/$name
    frames=$((frames + $(cd "$want" && ls -- *.png | wc -l)))
    if [ "$(cat "$want/errors.txt")" != "exit 0" ] || [ ! -s "$want/output.txt" ]; then
        fail "native: $name: did not play through: $(head -c 300 "$want/errors.txt")"
        continue
    fi
    for arch in "$@"; do
        got=$folder/$arch/out/$name
        if ! cmp -s "$want/errors.txt" "$got/errors.txt"; then
            fail "$arch: $name: errors or exit status differ: $(head -c 300 "$got/errors.txt")"
        fi
        if ! cmp -s "$want/output.txt" "$got/output.txt"; then
            line=$(first_difference "$want/output.txt" "$got/output.txt")
            fail "$arch: $name: output line ${line:-?} differs"
            show_difference "${line:-1}" "$want/output.txt" "$got/output.txt" "$arch"
        fi
        # In the order the script writes them.
        for frame in $(cd "$want" && ls -- *.png | sort -V); do
            if [ ! -f "$got/$frame" ]; then
                fail "$arch: $name: frame $frame is missing"
                break
            elif ! cmp -s "$want/$frame" "$got/$frame"; then
                line=${frame##*-line-}
                fail "$arch: $name: frame $frame differs (written by line ${line%.png} of $folder/scripts/$name.txt)"
                break
            fi
        done
    done
done
# A script larger than mirvanto-sim reads (a hole of 3 GiB): refused for
# its size everywhere, also where a long is 32 bits.
large=$folder/large-script.txt
rm -f "$large"
truncate -s 3G "$large"
said=$("$native/mirvanto-sim" "$large" 2>&1 || echo "exit $?")
case $said in
*"larger than 1073741824 bytes"*) ;;
*) fail "native: a 3 GiB script: $said" ;;
esac
for arch in "$@"; do
    got=$("$folder/$arch/run" "$large" 2>&1 || echo "exit $?")
    if [ "$got" != "$said" ]; then
        fail "$arch: a 3 GiB script: $got (natively: $said)"
    fi
done
rm -f "$large"

if [ "$failures" -gt 0 ]; then
    echo "test-arches: $failures difference(s) between the native build and $*"
    exit 1
fi
echo "test-arches: $(echo "$names" | wc -l) scripts, their output and their $frames frames, and a 3 GiB script refused, the same on $* as natively"
