#!/bin/sh
# The languages are listed once, in po/LINGUAS: the build makes --help and the
# manual pages from it, and the texts it cannot make must name every language
# there: the README's list and docs/mirvanto-sim.md's `language` command
# exactly, docs/faithful.md, the Debian package's description and the
# metainfo each by its name. Each language has both its catalogues, and no
# catalogue is of a language not listed.
#
#   languages.sh ROOT
set -u
root=$1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# "CODE NAME" for each language.
languages=$(sed -n 's/^[ \t]*\([A-Za-z][A-Za-z0-9_@]*\)[ \t]*#[ \t]*\(.*[^ \t]\)[ \t]*$/\1 \2/p' \
    "$root/po/LINGUAS")
[ -n "$languages" ] || fail "po/LINGUAS lists no language"

# spoken AND ITEM...: "a", "a AND b", "a, b AND c".
spoken() {
    word=$1
    shift
    text=
    i=0
    for item; do
        i=$((i + 1))
        if [ "$i" -eq 1 ]; then
            text=$item
        elif [ "$i" -eq $# ]; then
            text="$text $word $item"
        else
            text="$text, $item"
        fi
    done
    printf '%s' "$text"
}
newline='
'
IFS=$newline
# shellcheck disable=SC2046 # one name a line
names=$(spoken and $(echo "$languages" | sed 's/^[^ ]* //'))
codes=$(spoken or $(echo "$languages" | sed 's/^\([^ ]*\) .*/`\1`/'))
unset IFS

readme=$(sed -n '/^## Languages/,/^## /p' "$root/README.md")
# These two list the languages whole, so that one gone from po/LINGUAS shows.
want="The game speaks Hungarian, as it always did, and $names where the locale"
[ "$(printf '%s' "$readme" | tr '\n' ' ' | grep -cF "$want")" -eq 1 ] ||
    fail "README.md's Languages does not say \"$want\""
want="catalogue for CODE ($codes)"
grep '^| `language CODE`' "$root/docs/mirvanto-sim.md" | grep -qF "$want" ||
    fail "docs/mirvanto-sim.md's language command does not say \"$want\""
control=$(sed -n '/^Description:/,/^[^ ]/p' "$root/debian/control")
metainfo=$(cat "$root"/desktop/*.metainfo.xml)
listed=" "
echo "$languages" | {
    while read -r code name; do
        listed="$listed$code "
        for text in "README.md's Languages:$readme" "docs/faithful.md:$(cat "$root/docs/faithful.md")" \
            "debian/control's Description:$control" "the metainfo:$metainfo"; do
            case "${text#*:}" in
            *"$name"*) ;;
            *) fail "${text%%:*} does not name $name ($code), which po/LINGUAS lists" ;;
            esac
        done
        [ -f "$root/po/$code.po" ] || fail "po/$code.po is missing for $name"
        if [ "$code" != en ] && [ ! -f "$root/po/desktop/$code.po" ]; then
            fail "po/desktop/$code.po is missing for $name"
        fi
    done
    # The menu entry's catalogues are the game's languages but English, in
    # which desktop/ writes, with Hungarian, the game's own.
    for po in "$root"/po/*.po "$root"/po/desktop/*.po; do
        code=$(basename "$po" .po)
        case "$listed" in
        *" $code "*) ;;
        *) [ "$po" = "$root/po/desktop/hu.po" ] ||
            fail "${po#"$root"/} is of a language po/LINGUAS does not list" ;;
        esac
    done
    [ "$failures" -eq 0 ]
} || exit 1
echo "po/LINGUAS: every language named where the texts list them, with its catalogues"
