#!/usr/bin/env bash
# scripts/check-order reports every planted line of the fixture with its kind,
# only those: its includes alone without a build folder, its targets too in a
# configured build of it; the list of known breaches lets exactly the listed
# ones pass, and says which listed one is gone. The real tree passes it.
#   checkorder_test.sh SOURCE_ROOT [BUILD_DIR]
root=$1
build=${2:-}
check=$root/scripts/check-order
fixture=$root/tests/scripts/fixtures/order
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# The planted lines, "file:line kind", of the kinds given.
planted() {
    (cd "$fixture" && grep -rnE '(//|#) planted: ' -- CMakeLists.txt src) |
        sed -E 's/^([^:]+:[0-9]+):.*planted: (.*)$/\1 \2/' |
        while read -r at kinds; do
            for k in $kinds; do
                case " $* " in *" $k "*) echo "$at $k" ;; esac
            done
        done | sort -u
}

# What the check reported, "file:line kind", the kind told by the message.
reported() {
    sed -nE 's/^([^: ]+:[0-9]+): (upward include|same-tier include|folder in no tier):.*/\1 a/p
             s/^([^: ]+:[0-9]+): include of an unlinked library:.*/\1 b/p
             s/^([^: ]+:[0-9]+): Qt6::Widgets in a logic library:.*/\1 c/p
             s/^([^: ]+:[0-9]+): (upward|same-tier) link:.*/\1 d/p' | sort -u
}

expect_findings() {
    local what=$1 out=$2 rc=$3
    shift 3
    if [ "$rc" != 1 ]; then
        fail "$what: exit $rc, expected 1"
    fi
    local want got
    want=$(planted "$@")
    got=$(printf '%s\n' "$out" | reported)
    if [ "$want" != "$got" ]; then
        fail "$what: the reported lines differ from the planted ones (< planted, > reported)"
        diff <(printf '%s\n' "$want") <(printf '%s\n' "$got")
        printf '%s\n' "$out"
    fi
}

# Without a build folder: the includes only.
out=$(python3 "$check" "$fixture" 2>&1)
expect_findings "the fixture's includes" "$out" $? a

# With a configured build of the fixture (configured only: the check runs
# cmake again itself, as the first run leaves no reply).
if ! cmake -S "$fixture" -B "$tmp/build" -G Ninja >"$tmp/cmake.log" 2>&1; then
    fail "the fixture does not configure"
    cat "$tmp/cmake.log"
else
    out=$(python3 "$check" "$fixture" "$tmp/build" 2>&1)
    expect_findings "the fixture's includes and targets" "$out" $? a b c d
    if ! printf '%s\n' "$out" | grep -qF 'fx_side (side, tier 1) links it through fx_side -> fx_mid (mid, tier 1) -> Qt6::Widgets; fx_side -> fx_top_ui (top, tier 2) -> Qt6::Widgets'; then
        fail "the chains fx_side links Qt6::Widgets through are not named"
    fi
    if printf '%s\n' "$out" | grep -q 'fx_top_ui (top, tier 2) links it'; then
        fail "the forms' library is reported for its widgets"
    fi
fi

# The known breaches: a copy of the fixture with a list of them, which the
# check prints without line numbers.
cp -r "$fixture" "$tmp/tree"
list=$tmp/tree/docs/architecture-exceptions.txt
if cmake -S "$tmp/tree" -B "$tmp/treebuild" -G Ninja >"$tmp/cmake.log" 2>&1; then
    python3 "$check" --print-exceptions "$tmp/tree" "$tmp/treebuild" >"$list" 2>/dev/null
    if grep -v '^#' "$list" | grep -qE '^[^:]+:[0-9]+:'; then
        fail "the list of known breaches carries line numbers"
    fi
    [ "$(grep -vc '^#' "$list")" = "$(planted a b c d | wc -l)" ] ||
        fail "the list of known breaches does not hold each planted one once: $(cat "$list")"
    if ! out=$(python3 "$check" "$tmp/tree" "$tmp/treebuild" 2>&1); then
        fail "the listed breaches fail the check: $out"
    fi
    # The chains shown with a library's widgets change as they are cut.
    sed -i 's/^\(src\/side\/CMakeLists.txt: .* links it through\) .*/\1 fx_side -> Qt6::Widgets/' "$list"
    grep -q 'through fx_side -> Qt6::Widgets$' "$list" || fail "the test did not change the chain"
    if ! out=$(python3 "$check" "$tmp/tree" "$tmp/treebuild" 2>&1); then
        fail "a listed library whose chain changed fails the check: $out"
    fi
else
    fail "the copy of the fixture does not configure"
    cat "$tmp/cmake.log"
fi
# Without the build folder the listed breaches of the targets are not "gone".
if ! out=$(python3 "$check" "$tmp/tree" 2>&1); then
    fail "the breaches a run without build folder does not look for fail it: $out"
fi
# Lines moved by an edit above them are still the listed breaches.
sed -i "1i // moved" "$tmp/tree/src/base/value.cpp" "$tmp/tree/src/mid/mid.cpp" "$tmp/tree/src/mid/sub/helper.h"
if ! out=$(python3 "$check" "$tmp/tree" 2>&1); then
    fail "a listed breach on a moved line fails the check: $out"
fi
# One not listed fails, with its line; one listed that is gone fails too.
grep -v 'helper.h' "$list" >"$list.new"
echo "src/side/side.cpp: upward include: side (tier 1) includes top/form.h of top (tier 2)" >>"$list.new"
mv "$list.new" "$list"
out=$(python3 "$check" "$tmp/tree" 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "an unlisted and a gone breach: exit $rc, expected 1"
printf '%s\n' "$out" | grep -qx 'src/mid/sub/helper.h:5: upward include: mid (tier 1) includes top/form.h of top (tier 2)' ||
    fail "the unlisted breach is not reported with its line: $out"
printf '%s\n' "$out" | grep -qx 'remove from the exceptions: src/side/side.cpp: upward include: side (tier 1) includes top/form.h of top (tier 2)' ||
    fail "the gone breach is not named: $out"

# The real tree keeps the order but for its listed breaches.
real=("$root")
[ -n "$build" ] && real+=("$build")
if ! out=$(python3 "$check" "${real[@]}" 2>&1); then
    fail "the source tree breaks the tier order:"
    printf '%s\n' "$out"
fi
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
