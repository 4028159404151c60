#!/usr/bin/env bash
# pgcluster.sh keeps the cluster's files in the folder in memory it is given
# and removes them with the cluster: on stop, and on a start over a cluster a
# killed run left behind. Without such a folder the files stay in DIR.
set -uo pipefail
support=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vask-pgcluster-test.XXXXXX")
memory=$work/memory
mkdir "$memory"
if [ "$(id -u)" = 0 ]; then chmod 755 "$work"; fi
cluster=$work/pg
trap 'VASK_TEST_PGDATA_IN=$memory bash "$support/pgcluster.sh" stop "$cluster" >/dev/null 2>&1; rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
# in_memory: the data folders the memory folder holds, one a line.
in_memory() { find "$memory" -mindepth 1 -maxdepth 1 | sort; }
answers() { psql -X -q -h "$cluster" -U postgres -d postgres -tAc "select 1" 2>/dev/null | grep -qx 1; }

# step WHAT VAR START|STOP: pgcluster.sh with VASK_TEST_PGDATA_IN=VAR.
step() {
    local out
    if ! out=$(VASK_TEST_PGDATA_IN=$2 bash "$support/pgcluster.sh" "$3" "$cluster" 2>&1); then
        fail "$1: $3 failed"
        echo "$out"
    fi
}

step "in memory" "$memory" start
first=$(in_memory)
[ "$(echo "$first" | grep -c .)" = 1 ] || fail "in memory: $(echo "$first" | grep -c .) data folders, not 1"
[ -L "$cluster/data" ] && [ "$(readlink "$cluster/data")" = "$first" ] \
    || fail "in memory: $cluster/data does not point to $first"
answers || fail "in memory: the server does not answer"

# A start over a running cluster (a killed run's): the old files go.
step "again" "$memory" start
second=$(in_memory)
[ "$(echo "$second" | grep -c .)" = 1 ] && [ "$second" != "$first" ] \
    || fail "again: the memory folder holds [$second], not one new folder"
answers || fail "again: the server does not answer"

step "stop" "$memory" stop
[ -z "$(in_memory)" ] || fail "stop: left in memory: $(in_memory)"
[ ! -e "$cluster" ] || fail "stop: $cluster is still there"

# No folder in memory: the files in DIR, as before.
step "on disk" "" start
[ -d "$cluster/data" ] && [ ! -L "$cluster/data" ] || fail "on disk: $cluster/data is no folder of its own"
answers || fail "on disk: the server does not answer"
[ -z "$(in_memory)" ] || fail "on disk: wrote to the memory folder"
step "on disk" "" stop
[ ! -e "$cluster" ] || fail "on disk: $cluster is still there after stop"

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all passed"
