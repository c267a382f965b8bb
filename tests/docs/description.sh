#!/bin/sh
# The game's description is written once, in desktop/description.txt: the
# build makes --help and the manual page from it, and the texts that cannot
# be made open with it word for word: the README after its title, the
# metainfo's first paragraph and the Debian package's long description.
#
#   description.sh ROOT
set -u
# The words as this test expects them, whatever the locale that runs it.
export LC_ALL=C.UTF-8
unset LANGUAGE
root=$1
failures=0

# The words of a text, one line, however it is wrapped or indented.
words() {
    tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'
}

want=$(words <"$root/desktop/description.txt")

# check WHERE TEXT
check() {
    if [ "$2" != "$want" ]; then
        echo "FAIL: $1 does not open with desktop/description.txt"
        echo "  it has: $2"
        echo "  want:   $want"
        failures=$((failures + 1))
    fi
}

# The first paragraph after the title.
check README.md "$(awk 'NR > 1 && /^$/ { if (seen) exit; next } NR > 1 { seen = 1; print }' \
    "$root/README.md" | words)"
# The first <p> of the description.
check "the metainfo" "$(sed -n '/<description>/,/<\/description>/p' "$root"/desktop/*.metainfo.xml |
    awk '/<p>/ { on = 1; next } /<\/p>/ { exit } on' | words)"
# The long description's lines up to its first " ." line.
check debian/control "$(awk '/^Description:/ { on = 1; next } on && /^ \.$/ { exit }
    on && /^ / { print; next } on { exit }' "$root/debian/control" | words)"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the README, the metainfo and debian/control open with the game's description"
