#!/bin/sh
# The page in a real browser: Debian's chromium, driven by puppeteer-core
# (installed from tests/web/package-lock.json into BUILD/web-test; it fetches
# no browser), against the page in BUILD/web and mirvanto-sim in BUILD: the
# page's replays and costs (page_test.js), then the page as a player meets it
# (play_test.js).
#
#   tests/web/run.sh [BUILD [SCRIPT.js] [NODE-OPTION...]]
#
# (--test-name-pattern=WORDS, say, runs only the tests it names; SCRIPT.js,
# another script in their place, such as bench/web_load.js.)
# CHROMIUM names the browser when it is not `chromium` on PATH.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
script=
case ${1:-} in
*.js)
    script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    shift
    ;;
esac
modules=$build/web-test
if [ ! -f "$build/web/mirvanto.wasm" ]; then
    echo "test-web: no page in $build/web: make web builds it" >&2
    exit 1
fi
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" 2>/dev/null ||
    [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi
export MIRVANTO_BUILD=$build MIRVANTO_GOLDEN=$here/../golden MIRVANTO_SOURCE=$here/../.. \
    NODE_PATH=$modules/node_modules
if [ -n "$script" ]; then
    exec node "$@" "$script"
fi
node "$@" "$here/page_test.js"
exec node "$@" "$here/play_test.js"
