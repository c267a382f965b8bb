#!/bin/sh
# mirvanto-sim draws with the faces built into it whatever fonts the machine
# has: a fontconfig file that installs a face under the title's family
# ("Asimov", which the window would then use) changes none of its frames.
#
#   installed_fonts.sh SIM FACE
#
# FACE is a face file to install under that family (the build's DejaVu Sans
# Bold, unlike the regular built-in face the title falls back to).
set -eu
sim=$1 face=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

mkdir "$work/fonts"
cp "$face" "$work/fonts/"
# config FILE [RENAME]: fontconfig knowing only $work/fonts, its face named
# Asimov when RENAME is given; each with a cache of its own, as the cache
# holds what the scan made of the face.
config() {
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo "<fontconfig><dir>$work/fonts</dir><cachedir>$1.cache</cachedir>"
        if [ $# -gt 1 ]; then
            echo '<match target="scan"><edit name="family" mode="assign" binding="same">'
            echo '<string>Asimov</string></edit></match>'
        fi
        echo '</fontconfig>'
    } >"$1"
}
config "$work/renamed.conf" rename
config "$work/plain.conf"

# The renaming takes, or this test would show nothing.
if command -v fc-match >/dev/null; then
    got=$(FONTCONFIG_FILE="$work/renamed.conf" fc-match -f '%{family}' Asimov)
    if [ "$got" != Asimov ]; then
        echo "FAIL: the test's fontconfig file does not install Asimov (fc-match: $got)"
        exit 1
    fi
fi

# The title screen, a game, the quit question (drawn in "DejaVu Sans"), in
# both languages.
frames() {
    mkdir "$work/$1"
    for language in hu en; do
        printf '%s\n' "desktop 640 480" "language $language" start "advance 100" \
            "frame $work/$1/title-$language.png" "tap SPACE" "advance 500" "tap ESC" \
            "advance 100" "frame $work/$1/question-$language.png" |
            FONTCONFIG_FILE="$work/$2" "$sim" >/dev/null
    done
}
frames plain plain.conf
frames renamed renamed.conf
status=0
for f in "$work"/plain/*.png; do
    name=$(basename "$f")
    if ! cmp -s "$f" "$work/renamed/$name"; then
        echo "FAIL: $name differs with a face installed as Asimov"
        status=1
    fi
done
exit $status
