#!/usr/bin/env bash
# scripts/check-sql-text reports every planted line of the fixture, only those,
# and nothing under src/db; and the real tree passes it.
root=$1
fixture=$root/tests/scripts/fixtures/sqltext
failures=0

out=$(bash "$root/scripts/check-sql-text" "$fixture" 2>&1)
rc=$?
if [ "$rc" != 1 ]; then
    echo "FAIL the fixture: exit $rc, expected 1"
    failures=$((failures + 1))
fi
reported=$(printf '%s\n' "$out" | grep -Eo '^src/[^:]+:[0-9]+' | sort -u)
planted=$(grep -n 'found$' "$fixture/src/sales/planted.cpp" | cut -d: -f1 | sed 's|^|src/sales/planted.cpp:|' | sort -u)
if [ "$reported" != "$planted" ]; then
    echo "FAIL the fixture: reported lines differ from the planted ones"
    diff <(printf '%s\n' "$planted") <(printf '%s\n' "$reported")
    failures=$((failures + 1))
fi

if ! bash "$root/scripts/check-sql-text" "$root"; then
    echo "FAIL the source tree carries transaction control outside src/db"
    failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
