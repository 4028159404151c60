#!/usr/bin/env bash
# Starts or stops the throwaway CUPS scheduler of one test run.
#   cupsd.sh start DIR   a fresh cupsd listening only on DIR/cups.sock, with the
#                        raw queues "vask_text" and "vask_graf" whose bytes land in
#                        DIR/out/<queue>.bin
#   cupsd.sh stop DIR    stops it and removes DIR
# Debian's scheduler alone runs no filters, so a raw queue on a file: device
# never writes; the queue's device is instead a small "capture" backend in
# the fixture's own ServerBin, which appends each job to its file.
# VASK_CUPSD names another scheduler program (the readiness test's late one);
# VASK_CUPSD_WAIT is how many seconds it may take to answer (default 30).
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
cupsd=${VASK_CUPSD:-/usr/sbin/cupsd}
wait=${VASK_CUPSD_WAIT:-30}
source "$(dirname "${BASH_SOURCE[0]}")/waitready.sh"

scheduler_answers() {
    [ "$(LC_ALL=C lpstat -r 2>&1)" = "scheduler is running" ]
}

stop_cupsd() {
    if [ -f "$dir/cupsd.pid" ]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.1
        done
        # One still there after 5 s would hold the socket of the next start.
        kill -9 "$pid" 2>/dev/null || true
    fi
}

case "$cmd" in
start)
    stop_cupsd
    rm -rf "$dir"
    mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,out,bin/backend}
    chmod 1777 "$dir/tmp" "$dir/out"
    ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
    ln -s /usr/lib/cups/notifier "$dir/bin/notifier"
    cat >"$dir/bin/backend/capture" <<'SH'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct capture "Unknown" "Capture to a file"'
    exit 0
fi
out="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
SH
    chmod 755 "$dir/bin/backend/capture"
    if [ "$(id -u)" = 0 ]; then group=lp; system=root; else group=$(id -gn); system=$(id -gn); fi
    cat >"$dir/etc/cups-files.conf" <<EOF2
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin $dir/bin
DataDir /usr/share/cups
Group $group
SystemGroup $system
EOF2
    cat >"$dir/etc/cupsd.conf" <<EOF2
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF2
    setsid "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        >"$dir/log/cupsd.out" 2>&1 </dev/null &
    pid=$!
    echo "$pid" >"$dir/cupsd.pid"
    export CUPS_SERVER="$dir/cups.sock"
    # lpstat -r exits 0 also when it finds no scheduler; only its words tell.
    wait_ready "$wait" "the CUPS scheduler in $dir" "$pid" scheduler_answers \
        || { cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null; exit 1; }
    lpadmin -p vask_text -E -v "capture:$dir/out/vask_text.bin" -m raw 2>/dev/null
    lpadmin -p vask_graf -E -v "capture:$dir/out/vask_graf.bin" -m raw 2>/dev/null
    # Both queues take jobs before the first test sends one.
    wait_ready "$wait" "the queues vask_text and vask_graf in $dir" "$pid" lpstat -a vask_text vask_graf \
        || { cat "$dir/log/error_log" 2>/dev/null; exit 1; }
    lpstat -v
    ;;
stop)
    stop_cupsd
    rm -rf "$dir"
    echo "cupsd in $dir removed"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
