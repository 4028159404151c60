#!/usr/bin/env bash
# Starts or stops the throwaway PostgreSQL 15 cluster of one test run.
#   pgcluster.sh start DIR   a fresh cluster in DIR, socket in DIR, UTF-8, ICU pl-PL
#   pgcluster.sh stop DIR    stops it and removes DIR
# As root the server runs as the postgres system user.
#
# Its files go to a folder in memory, VASK_TEST_PGDATA_IN (default /dev/shm),
# when that folder is writable and has 1 GiB free; DIR/data then points there.
# Every database test copies the template's 1,500 files and drops them again:
# on a disk's file system that was most of the server's work. An empty
# VASK_TEST_PGDATA_IN keeps the files in DIR.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
memory=${VASK_TEST_PGDATA_IN-/dev/shm}

pgbin=/usr/lib/postgresql/15/bin
[ -x "$pgbin/initdb" ] || pgbin=$(pg_config --bindir)

as_pg() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_pg "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 \
            || as_pg "$pgbin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
}

# remove_cluster: DIR and the folder in memory its data points to.
remove_cluster() {
    if [ -L "$dir/data" ]; then
        rm -rf "$(readlink "$dir/data")"
    fi
    rm -rf "$dir"
}

# memory_folder: a new folder for the data in $memory, or nothing when it
# cannot hold a cluster.
memory_folder() {
    [ -n "$memory" ] && [ -d "$memory" ] && [ -w "$memory" ] || return 0
    local free
    free=$(df -Pk "$memory" 2>/dev/null | awk 'NR == 2 { print $4 }')
    [ -n "$free" ] && [ "$free" -ge $((1024 * 1024)) ] || return 0
    mktemp -d "$memory/vask-pg-data.XXXXXX"
}

case "$cmd" in
start)
    stop_cluster            # a run that was killed may have left one behind
    remove_cluster
    mkdir -p "$dir"
    data=$(memory_folder)
    if [ -n "$data" ]; then
        ln -s "$data" "$dir/data"
    fi
    if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$dir" ${data:+"$data"}; fi
    chmod 700 "$dir" ${data:+"$data"}
    echo "initdb in $dir"
    as_pg "$pgbin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --locale-provider=icu --icu-locale=pl-PL >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log"; exit 1; }
    as_pg "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300 -c shared_buffers=64MB" \
        start >/dev/null || { cat "$dir/server.log"; exit 1; }
    as_pg "$pgbin/psql" -X -q -h "$dir" -U postgres -d postgres -c "select version()" -tA
    ;;
stop)
    stop_cluster
    remove_cluster
    echo "cluster in $dir removed"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
