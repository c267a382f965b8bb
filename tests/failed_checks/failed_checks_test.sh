#!/bin/sh
# tools/failed-checks.sh on the logs of one failed `make test`: a ctest run
# whose failures are a GoogleTest, the fence check, a long shell test and a
# timeout; a check script's FAIL lines; a compile error; and a step that
# passed, whose words must stay out.
#
#   failed_checks_test.sh TOOL
set -u
export LC_ALL=C.UTF-8
unset LANGUAGE
tool=$1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed='logged: the step failed with exit status 2'

{
    echo '      Start  12: Golden.ReplaysExactly'
    echo ' 1/5 Test  #12: Golden.ReplaysExactly ............***Failed    0.20 sec'
    echo 'Running main() from ./googletest/src/gtest_main.cc'
    echo '[ RUN      ] Golden.ReplaysExactly'
    echo 'tests/golden/golden_test.cpp:40: Failure'
    echo 'Expected equality of these values:'
    echo '    Which is: "the replayed point"'
    echo '[  FAILED  ] Golden.ReplaysExactly (200 ms)'
    echo ''
    echo ' 2/5 Test  #57: Fence.NamesEveryForbiddenInclude ...   Passed    0.04 sec'
    echo ' 3/5 Test  #58: Fence.TheGameSideIsClean ..........***Failed    0.01 sec'
    echo 'game/loves.cpp:1: the game side includes a platform library'"'"'s header: #include <SDL.h>'
    echo ''
    echo '      Start 543: recording_files'
    echo ' 4/5 Test #543: recording_files ...................***Failed    2.44 sec'
    for i in $(seq 1 50); do echo "row $i as expected"; done
    echo 'FAIL record to a full device: standard error: Ger?t'
    echo ' 5/5 Test #600: Soak.HalfAnHour ...................***Timeout 900.01 sec'
    echo 'played 29 minutes'
    echo ''
    echo '20% tests passed, 4 tests failed out of 5'
    echo 'The following tests FAILED:'
    echo '	 12 - Golden.ReplaysExactly (Failed)'
    echo "$failed"
} >"$logs/test-plain.log"
{
    echo 'build-deb: build-package/mirvanto_1.2.0-1.dsc'
    echo "FAIL: the package's Built-Using is 'fonts-dejavu-core (= 2.37-6)'"
    echo 'lintian:'
    echo '  I: mirvanto source: no-homepage-field'
    echo 'FAIL: autopkgtest golden'
    echo '  tests/golden/pickups.rec: at point 3: its frame differs'
    echo 'package check: 2 failed'
    echo "$failed"
} >"$logs/test-package.log"
{
    echo '[ 40%] Building CXX object game/CMakeFiles/game.dir/loves.cpp.o'
    echo 'game/loves.cpp:12:5: error: expected ";" before "}" token'
    echo "$failed"
} >"$logs/build.log"
{
    echo 'FAIL: a line that a passing step printed'
    echo 'install check: all passed'
} >"$logs/test-install.log"

out=$(sh "$tool" "$logs")
failures=0
for want in 'the failed checks in '"$logs"'/test-plain.log:' \
    'Golden.ReplaysExactly (Failed):' 'tests/golden/golden_test.cpp:40: Failure' \
    'Which is: "the replayed point"' 'Fence.TheGameSideIsClean (Failed):' \
    "game/loves.cpp:1: the game side includes a platform library's header" \
    'recording_files (Failed):' 'row 50 as expected' 'FAIL record to a full device' \
    'Soak.HalfAnHour (Timeout):' 'played 29 minutes' \
    "FAIL: the package's Built-Using is 'fonts-dejavu-core (= 2.37-6)'" \
    'tests/golden/pickups.rec: at point 3: its frame differs' \
    'game/loves.cpp:12:5: error: expected'; do
    case $out in
        *"$want"*) ;;
        *) echo "FAIL: missing: $want" && failures=$((failures + 1)) ;;
    esac
done
for unwanted in 'Running main()' 'Fence.NamesEveryForbiddenInclude' 'row 1 as expected' \
    'test-install.log' 'a passing step' 'logged: '; do
    case $out in
        *"$unwanted"*) echo "FAIL: shown: $unwanted" && failures=$((failures + 1)) ;;
    esac
done
if [ "$failures" -ne 0 ]; then
    printf 'what it printed:\n%s\n' "$out"
    exit 1
fi
echo "every failed check's words shown, and no others"
