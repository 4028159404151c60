# Sourced by the helpers that start a service for the tests (cupsd.sh,
# pgcluster.sh): waiting for a service that answers, not for its process.

# wait_ready SECONDS WHAT PID CHECK...: runs CHECK (its output dropped) every
# tenth of a second until it succeeds. Gives up with a message naming WHAT
# when SECONDS passed, or at once when the process PID (empty: none to watch)
# has ended, since a service that died never answers.
wait_ready() {
    local seconds=$1 what=$2 pid=$3
    shift 3
    local end=$((SECONDS + seconds))
    while ! "$@" >/dev/null 2>&1; do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            echo "$what ended before it answered ($*)" >&2
            return 1
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            echo "$what did not answer within $seconds s ($*)" >&2
            return 1
        fi
        sleep 0.1
    done
}
