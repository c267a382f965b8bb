#!/bin/sh
# MIRVANTO_FONT_DIR takes faces only: the configure refuses, naming the file
# and why, whatever is not a regular file that FreeType opens as the face
# asked for, and a FIFO never holds it.
#
#   face_folder.sh SOURCE CMAKE
set -u
source=$1 cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
regular=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
bold="$(dirname "$regular")/DejaVuSans-Bold.ttf"

# row WHAT WANT: the folder $fonts as prepared, configured; WANT is a shell
# pattern of the configure's output ("" for a configure that must pass).
row() {
    what=$1 want=$2
    timeout 60 "$cmake" -S "$source/tests/gdi/face_folder" -B "$work/build" \
        -DMIRVANTO_SOURCE="$source" -DMIRVANTO_FONT_DIR="$fonts" >"$work/log" 2>&1
    status=$?
    said=$(tr '\n' ' ' <"$work/log" | tr -s ' ')
    if [ -z "$want" ]; then
        [ "$status" = 0 ] || { echo "FAIL $what: $said"; failures=$((failures + 1)); }
    else
        # shellcheck disable=SC2254
        case $status:$said in
            124:*) echo "FAIL $what: the configure hung"; failures=$((failures + 1)) ;;
            0:*) echo "FAIL $what: the configure passed"; failures=$((failures + 1)) ;;
            *$want*) ;;
            *) echo "FAIL $what: $said"; failures=$((failures + 1)) ;;
        esac
    fi
    rm -rf "$work/build"
}

# fresh: a folder with both faces, $book the place of the Book face.
fresh() {
    fonts="$work/fonts-$1"
    mkdir "$fonts"
    cp "$regular" "$bold" "$fonts/"
    book="$fonts/DejaVuSans.ttf"
}

fresh good
row "the two faces" ""
fresh fifo
rm "$book" && mkfifo "$book"
row "a FIFO" "DejaVuSans.ttf, cannot be used: it is not a regular file"
fresh link
rm "$book" && mkfifo "$work/pipe" && ln -s "$work/pipe" "$book"
row "a link to a FIFO" "DejaVuSans.ttf, cannot be used: it is not a regular file"
fresh folder
rm "$book" && mkdir "$book"
row "a folder" "DejaVuSans.ttf, cannot be used: it is not a regular file"
fresh empty
: >"$book"
row "an empty file" "DejaVuSans.ttf, cannot be used: it is no TrueType or OpenType face"
fresh garbage
printf '\000\001\000\000 not a face at all' >"$book"
row "garbage as a TrueType face" "DejaVuSans.ttf, cannot be used: FreeType cannot open it"
fresh bold
cp "$bold" "$book"
row "the Bold face for the Book" "FreeType opens it as 'DejaVu Sans|Bold'"

[ "$failures" = 0 ]
