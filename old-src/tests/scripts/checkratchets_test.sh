#!/usr/bin/env bash
# scripts/check-ratchets fails on the fixture's planted findings, naming each
# of them and only them, tells to lower the baseline where a count fell (with
# the line to put there), passes on the fixture's own printed baseline, and the
# real tree holds its baseline.
root=$1
fixture=$root/tests/scripts/fixtures/ratchets
script=$root/scripts/check-ratchets
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

out=$(python3 "$script" --baseline "$fixture/baseline.txt" "$fixture" 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "the fixture: exit $rc, expected 1"
for habit in positional-reads exec-or-throw silent-catch; do
    printf '%s\n' "$out" | grep -q "^src/sales: $habit rose from 0 to " || fail "no rise of $habit reported"
done
reported=$(printf '%s\n' "$out" | grep -E '^  src/' | sed -E 's/^  (src\/[^:]+:[0-9]+):.*/\1/' | sort -u)
planted=$(grep -n 'found$' "$fixture/src/sales/planted.cpp" | cut -d: -f1 | sed 's|^|src/sales/planted.cpp:|' | sort -u)
if [ "$reported" != "$planted" ]; then
    fail "the fixture: reported lines differ from the planted ones"
    diff <(printf '%s\n' "$planted") <(printf '%s\n' "$reported")
fi
printf '%s\n' "$out" | grep -q '^src/fuel: silent-catch fell from 2 to 0: lower the baseline' \
    || fail "a count that fell is not told to lower the baseline"
printf '%s\n' "$out" | grep -qx '  silent-catch fuel 0' || fail "the new baseline line is not printed"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$script" --print-baseline "$fixture" >"$tmp/baseline.txt" || fail "--print-baseline failed"
grep -qx 'silent-catch sales 2' "$tmp/baseline.txt" || fail "--print-baseline: $(cat "$tmp/baseline.txt")"
python3 "$script" --baseline "$tmp/baseline.txt" "$fixture" >/dev/null 2>&1 \
    || fail "the fixture against its own printed baseline"

python3 "$script" "$root" || fail "the source tree moved off scripts/ratchets-baseline.txt"
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
