#!/usr/bin/env bash
# scripts/check-order reports every planted line of the fixture with its kind,
# only those: its includes alone without a build folder, its targets too in a
# configured build of it; the list of known breaches lets exactly the listed
# ones pass, and says which listed one is gone. A second fixture keeps a tier
# table with purchases above contractors, loyalty above sales and the daily
# report above fuel; an include against it is one finding, and a link cycle
# planted in it is one line at the link that closes it, with nothing else
# about its libraries. The real tree passes it.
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
             s/^([^: ]+:[0-9]+): (upward|same-tier) link:.*/\1 d/p
             s/^([^: ]+:[0-9]+): link cycle.*/\1 e/p' | sort -u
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

# The findings of an output, without the summary and the cmake runs.
findings_of() {
    printf '%s\n' "$1" | grep -E '^[^: ]+:[0-9]+: |^remove from the exceptions: '
}

# expect_only WHAT OUTPUT RC LINE: exit 1 and that one finding line only.
expect_only() {
    [ "$3" = 1 ] || fail "$1: exit $3, expected 1"
    [ "$(findings_of "$2")" = "$4" ] || fail "$1: expected only \"$4\", got: $2"
}

tiers=$root/tests/scripts/fixtures/ordertiers
configure() {
    cmake -S "$1" -B "$2" -G Ninja "${@:3}" >"$tmp/cmake.log" 2>&1 ||
        { fail "$1 does not configure with ${*:3}"; cat "$tmp/cmake.log"; return 1; }
}

# Purchases above contractors, loyalty above sales, the daily report above
# fuel: their includes downwards keep the order, with and without the build.
if ! out=$(python3 "$check" "$tiers" 2>&1); then
    fail "the includes down the new tiers fail the check: $out"
fi
if configure "$tiers" "$tmp/tiers"; then
    if ! out=$(python3 "$check" "$tiers" "$tmp/tiers" 2>&1); then
        fail "the includes and links down the new tiers fail the check: $out"
    fi
fi

# Sales including a header of purchases is one finding, at its line.
cp -r "$tiers" "$tmp/salesup"
sed -i '1i #include "purchases/status.h"' "$tmp/salesup/src/sales/sale.cpp"
up='src/sales/sale.cpp:1: upward include: sales (tier 2) includes purchases/status.h of purchases (tier 3)'
out=$(python3 "$check" "$tmp/salesup" 2>&1)
expect_only "sales including purchases" "$out" $? "$up"
if configure "$tmp/salesup" "$tmp/salesupbuild"; then
    out=$(python3 "$check" "$tmp/salesup" "$tmp/salesupbuild" 2>&1)
    expect_only "sales including purchases, with the build" "$out" $? "$up"
fi

# Fuel linking the daily report closes a cycle through sales: CMake's reply
# then chains the cycle's libraries in an order of its own, which read as
# links showed links nobody wrote and hid the planted one.
closing=$(cd "$tiers" && grep -rnE '# planted: e' -- src | cut -d: -f1,2)
chain='link cycle: fx_dailyreport -> fx_sales -> fx_fuel -> fx_dailyreport'
cycle="$closing: $chain"
if configure "$tiers" "$tmp/cycle" -DFX_CYCLE=ON; then
    out=$(python3 "$check" "$tiers" "$tmp/cycle" 2>&1)
    expect_only "the planted cycle" "$out" $? "$cycle"
fi

# A listed cycle passes; what is listed about its libraries is not looked for
# while the cycle stands: it is neither gone nor dropped from a printed list.
cp -r "$tiers" "$tmp/cyclelist"
list=$tmp/cyclelist/docs/architecture-exceptions.txt
about='src/sales/CMakeLists.txt: upward link: fx_sales (sales, tier 2) links fx_dailyreport (dailyreport, tier 3)'
echo "$about" >"$list"
if configure "$tmp/cyclelist" "$tmp/cyclelistbuild" -DFX_CYCLE=ON; then
    out=$(python3 "$check" "$tmp/cyclelist" "$tmp/cyclelistbuild" 2>&1)
    expect_only "a listed breach about a library in the cycle" "$out" $? "$cycle"
    python3 "$check" --print-exceptions "$tmp/cyclelist" "$tmp/cyclelistbuild" >"$list.new" 2>/dev/null
    [ "$(grep -v '^#' "$list.new")" = "$(printf '%s\n' "${closing%:*}: $chain" "$about" | sort)" ] ||
        fail "the printed list is not the cycle and the listed breach: $(cat "$list.new")"
    mv "$list.new" "$list"
    if ! out=$(python3 "$check" "$tmp/cyclelist" "$tmp/cyclelistbuild" 2>&1); then
        fail "the listed cycle fails the check: $out"
    fi
fi

# The real tree keeps the order but for its listed breaches.
real=("$root")
[ -n "$build" ] && real+=("$build")
if ! out=$(python3 "$check" "${real[@]}" 2>&1); then
    fail "the source tree breaks the tier order:"
    printf '%s\n' "$out"
fi
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
