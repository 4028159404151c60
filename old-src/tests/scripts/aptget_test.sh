#!/usr/bin/env bash
# apt_get of scripts/lib/common.sh waits out a taken package lock, and gives up
# at once on any other failure and when the wait is over. apt-get and sudo are
# stand-ins on PATH, so nothing is installed.
source "$1/scripts/lib/common.sh"

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/apt-get" <<'EOF'
#!/usr/bin/env bash
runs=$(cat "$FAKE_DIR/runs" 2>/dev/null || echo 0)
echo $((runs + 1)) >"$FAKE_DIR/runs"
echo "$*" >>"$FAKE_DIR/args"
if [ "$runs" -lt "$FAKE_LOCKED_RUNS" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
fi
if [ "$FAKE_FAILS" = 1 ]; then
    echo "E: Unable to locate package nosuch" >&2
    exit 100
fi
echo "fetched"
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake/apt-get" "$fake/sudo"
export PATH="$fake:$PATH" FAKE_DIR=$fake VASK_APT_LOCK_RETRY=0

failures=0
# check NAME LOCKED_RUNS FAILS WAIT WANT_EXIT WANT_RUNS
check() {
    local name=$1 locked=$2 fails=$3 wait=$4 want_rc=$5 want_runs=$6 rc=0
    rm -f "$fake/runs" "$fake/args"
    FAKE_LOCKED_RUNS=$locked FAKE_FAILS=$fails VASK_APT_LOCK_WAIT=$wait \
        apt_get update -q >"$fake/out" 2>&1 || rc=$?
    local runs
    runs=$(cat "$fake/runs")
    if [ "$rc" != "$want_rc" ] || [ "$runs" != "$want_runs" ]; then
        echo "FAIL $name: exit $rc after $runs runs, expected exit $want_rc after $want_runs"
        cat "$fake/out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
check "lock taken twice, then free" 2 0 600 0 3
check "other failure is not retried" 0 1 600 100 1
check "lock still taken when the wait is over" 5 0 0 100 1

# dpkg's own lock is waited for by apt-get itself.
rm -f "$fake/args"
FAKE_LOCKED_RUNS=0 FAKE_FAILS=0 apt_get update -q >/dev/null 2>&1
grep -qx -- "-o DPkg::Lock::Timeout=600 update -q" "$fake/args" \
    || { echo "FAIL dpkg lock time-out not passed: $(cat "$fake/args")"; failures=$((failures + 1)); }
[ "$failures" = 0 ]
