# What the package checks share: a scratch folder, failures counted, steps
# whose output shows only when they fail or say something. Sourced.

# The file lists sorted and the words compared as in the C locale, whatever
# the caller's (the package build's own tests pin theirs as well).
export LC_ALL=C.UTF-8
unset LANGUAGE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# step WHAT COMMAND...: runs it, its output shown only when it fails or
# says anything.
step() {
    what=$1
    shift
    if "$@" >"$work/step.log" 2>&1; then
        if [ -s "$work/step.log" ]; then
            echo "$what:"
            sed 's/^/  /' "$work/step.log"
        fi
    else
        fail "$what"
        sed 's/^/  /' "$work/step.log"
    fi
}

# same_list WHAT EXPECTED ACTUAL: two sorted file lists agree.
same_list() {
    if ! diff -u "$2" "$3" >"$work/diff.log"; then
        fail "$1 differs from $(basename "$2") (- expected, + found)"
        sed 's/^/  /' "$work/diff.log"
    fi
}

# finish NAME: the check's verdict and exit status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$1: $failures failed"
        exit 1
    fi
    echo "$1: all passed"
}
