#!/usr/bin/env bash
# cupsd.sh start waits for a scheduler that answers and whose queues take
# jobs, however late it comes; it gives up with a message when the scheduler
# never answers or ends first. The schedulers are stand-ins on VASK_CUPSD:
# the real one started late, one that never listens, one that ends at once.
# wait_ready itself: a check that passes only on its fourth try.
set -uo pipefail
support=$(cd "$(dirname "$0")" && pwd)
source "$support/waitready.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vask-cupsd-test.XXXXXX")
trap 'bash "$support/cupsd.sh" stop "$work/cups" >/dev/null 2>&1; rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

cat >"$work/late" <<'SH'
#!/usr/bin/env bash
sleep 2
exec /usr/sbin/cupsd "$@"
SH
printf '#!/usr/bin/env bash\nexec sleep 60\n' >"$work/silent"
printf '#!/usr/bin/env bash\necho "cannot start" >&2\nexit 3\n' >"$work/dying"
chmod +x "$work/late" "$work/silent" "$work/dying"

# start_with NAME SCHEDULER WAIT: cupsd.sh start's exit code; its output in $work/NAME.out.
start_with() {
    local rc=0
    VASK_CUPSD=$2 VASK_CUPSD_WAIT=$3 bash "$support/cupsd.sh" start "$work/cups" >"$work/$1.out" 2>&1 || rc=$?
    echo "$rc"
}

# A scheduler that answers only after 2 s: lpstat -r says "scheduler is not
# running" (and exits 0) until then, which is no answer.
rc=$(start_with late "$work/late" 30)
if [ "$rc" != 0 ]; then
    fail "late scheduler: start exited $rc"
    cat "$work/late.out"
else
    CUPS_SERVER=$work/cups/cups.sock lpstat -a vask_text vask_graf >/dev/null 2>&1 \
        || fail "late scheduler: the queues take no jobs once start returned"
    echo "ok   a scheduler that answers after 2 s is waited for"
fi
bash "$support/cupsd.sh" stop "$work/cups" >/dev/null

t0=$SECONDS
rc=$(start_with silent "$work/silent" 2)
if [ "$rc" = 0 ]; then
    fail "silent scheduler: start passed"
elif ! grep -q "did not answer within 2 s" "$work/silent.out"; then
    fail "silent scheduler: no message saying so"
    cat "$work/silent.out"
elif [ $((SECONDS - t0)) -gt 20 ]; then
    fail "silent scheduler: start took $((SECONDS - t0)) s for a wait of 2"
else
    echo "ok   a scheduler that never answers ends the wait after its bound, saying so"
fi
bash "$support/cupsd.sh" stop "$work/cups" >/dev/null

rc=$(start_with dying "$work/dying" 30)
if [ "$rc" = 0 ]; then
    fail "dying scheduler: start passed"
elif ! grep -q "ended before it answered" "$work/dying.out" || ! grep -q "cannot start" "$work/dying.out"; then
    fail "dying scheduler: no message saying so, or not its own output"
    cat "$work/dying.out"
else
    echo "ok   a scheduler that ends at once ends the wait at once, with its output"
fi

tries=0
fourth_try() {
    tries=$((tries + 1))
    [ "$tries" -ge 4 ]
}
if ! wait_ready 30 "the fourth try" "" fourth_try || [ "$tries" != 4 ]; then
    fail "wait_ready: $tries tries for a check that passes on the fourth"
else
    echo "ok   wait_ready tries until the check passes"
fi
[ "$failures" = 0 ]
