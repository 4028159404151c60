# Shared by scripts/run and scripts/test: the Debian packages the project needs,
# installed when missing, and the build.
set -euo pipefail

VASK_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

VASK_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config mold
    # The sanitizer build's compiler and its sanitizer runtimes.
    clang libclang-rt-dev
    qt6-base-dev libqt6sql6-psql qt6-serialport-dev libgl-dev
    # Qt's own texts (message-box buttons, edit menus, file dialogs) in Polish.
    qt6-translations-l10n
    # Only for Qt's CMake files, which look for it ("Could NOT find XKB" otherwise).
    libxkbcommon-dev
    # The head office's SQL Server exchange table through Qt's ODBC driver and
    # FreeTDS; the tests reach their own cluster through the PostgreSQL one.
    libqt6sql6-odbc tdsodbc odbc-postgresql
    # The tests' TLS listener that checks the outside databases' certificate check.
    libgnutls28-dev
    libsodium-dev libpq-dev
    # The tax-identifier registers (VAT payers, VIES) over HTTPS.
    libcurl4-openssl-dev
    # dBase files (the fuel density table) through shapelib.
    libshp-dev
    # What the dBase export's tests read its tables back with.
    python3-dbfread
    postgresql-15 postgresql-client-15
    googletest libgtest-dev libgmock-dev
    # Only for drawing the README's picture of the main window (xvfb-run).
    xvfb xauth
    # Printing: libcups for raw jobs, the scheduler and its tools for the tests' queue.
    libcups2-dev cups-daemon cups-client
    # Print previews in PDF: the monospace font, and the tools the tests read PDFs back with.
    fonts-dejavu-core poppler-utils
    # The report engine: XLSX, barcodes.
    libxlsxwriter-dev libzint-dev
    # ODS spreadsheets (zip) of the stocktaking balance.
    libzip-dev
    # What the report tests read the outputs back with (XLSX as CSV, barcodes
    # from images, LibreOffice opening a listing).
    xlsx2csv zbar-tools libreoffice-calc-nogui
    # E-mail of documents over SMTP, PDF viewing and printing; the tests' mail
    # server and their throwaway certificates.
    libcurl4-openssl-dev libpoppler-qt6-dev python3-aiosmtpd openssl
    # The FTP tests' server.
    python3-pyftpdlib
    # scripts/check-order, the tier order of the source folders.
    python3
    # The forecourt's sound signals on the sound card.
    libasound2-dev
    # The card and barcode readers' tests: serial lines over pseudo-terminals.
    socat
    # The smart-card readers through pcsc-lite (the daemon is not needed by the tests).
    libpcsclite-dev
)

step() { printf '\n== %s\n' "$*"; }

install_missing_packages() {
    step "checking Debian packages"
    local missing=()
    for p in "${VASK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "all installed"
        return
    fi
    echo "installing: ${missing[*]}"
    apt_get update -q
    apt_get install -y -q --no-install-recommends "${missing[@]}"
}

# apt_get ARGS...: apt-get, waiting for the package locks instead of failing.
# On a freshly booted machine Debian's daily jobs hold them for minutes. dpkg's
# lock is waited for by apt itself (DPkg::Lock::Timeout); the locks of the
# package lists and the download folder are not, so a run that found one of
# them taken is repeated until VASK_APT_LOCK_WAIT seconds (default 600) passed.
apt_get() {
    local sudo=()
    if [ "$(id -u)" != 0 ]; then sudo=(sudo); fi
    local wait=${VASK_APT_LOCK_WAIT:-600}
    local deadline=$((SECONDS + wait))
    local errors rc
    errors=$(mktemp)
    while :; do
        # Its messages show as they come and are kept to look for the lock.
        if { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
                apt-get -o DPkg::Lock::Timeout="$wait" "$@" 2>&1 1>&3 3>&- | tee "$errors" >&2; } 3>&1; then
            rc=0
        else
            rc=$?
        fi
        if [ "$rc" = 0 ] || ! grep -q "Could not get lock" "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$errors"
            return "$rc"
        fi
        echo "waiting for the package lock (held by another apt or dpkg)..." >&2
        sleep "${VASK_APT_LOCK_RETRY:-10}"
    done
}

# build_project TYPE [--target NAME] [CMAKE OPTIONS...]: builds with that CMake
# build type in $VASK_BUILD_DIR, by default build/ for the program and
# build-check/ for the tests; with --target only that target and what it needs.
build_project() {
    local type=$1
    shift
    local target=()
    if [ "${1:-}" = --target ]; then
        target=(--target "$2")
        shift 2
    fi
    if [ "$type" = Check ]; then
        VASK_BUILD=${VASK_BUILD_DIR:-$VASK_SRC/build-check}
    else
        VASK_BUILD=${VASK_BUILD_DIR:-$VASK_SRC/build}
    fi
    step "configuring $type build in $VASK_BUILD"
    # scripts/check-order reads CMake's file-API reply, which a configure
    # writes only for the queries it found on starting: asked for before the
    # first one, the test of the real tree need not configure it once more.
    local query
    for query in codemodel-v2 cmakeFiles-v1; do
        mkdir -p "$VASK_BUILD/.cmake/api/v1/query"
        [ -e "$VASK_BUILD/.cmake/api/v1/query/$query" ] || : >"$VASK_BUILD/.cmake/api/v1/query/$query"
    done
    cmake -S "$VASK_SRC" -B "$VASK_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    step "building"
    cmake --build "$VASK_BUILD" -j "$(nproc)" "${target[@]}"
}

# What the two commands build, named once so that scripts/measure-build times
# exactly the same builds.
build_program() {
    # Only the program: the tests and benchmarks are scripts/test's business.
    build_project RelWithDebInfo --target vask-office -DVASK_BUILD_TESTS=OFF -DVASK_BUILD_BENCH=OFF
}

# VASK_TEST_FOLDER=<folder under tests/> builds only that folder's test
# programs (the target tests_<folder>).
build_tests() {
    local target=()
    if [ -n "${VASK_TEST_FOLDER:-}" ]; then
        target=(--target "tests_$VASK_TEST_FOLDER")
    fi
    if [ "${VASK_SANITIZE:-0}" = 1 ]; then
        VASK_BUILD_DIR=${VASK_BUILD_DIR:-$VASK_SRC/build-asan}
        # clang: under the sanitizers at -O0 it compiles the same files in
        # about two fifths of GCC's time (docs/development.md, "CI on two
        # cores"). The plain test build and the program stay with GCC.
        build_project Check "${target[@]}" -DVASK_WERROR=ON -DVASK_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
    else
        build_project Check "${target[@]}" -DVASK_WERROR=ON -DVASK_SANITIZE=OFF
    fi
}

# run_tests [CTEST ARGUMENTS...]: every test of the build in $VASK_BUILD, the
# GoogleTest count after it. Twice as many at once as there are cores: a test
# spends much of its time waiting for the database server.
run_tests() {
    cd "$VASK_BUILD"
    rm -rf gtest-results
    local only=()
    if [ -n "${VASK_TEST_FOLDER:-}" ]; then
        only=(-L "^folder:$VASK_TEST_FOLDER\$")
    fi
    local rc=0
    ctest --output-on-failure -j "$(($(nproc) * 2))" --timeout 600 "${only[@]}" "$@" || rc=$?
    if [ "$rc" != 0 ] && only_leak_tracer_crashes; then
        # LeakSanitizer's own tracer can crash at a program's exit after every
        # test passed; that says nothing of our code, so those shards run once more.
        echo "only LeakSanitizer's tracer crashed, after the tests passed: those shards run again"
        rc=0
        ctest --rerun-failed --output-on-failure --timeout 600 || rc=$?
    fi
    gtest_summary "$VASK_BUILD"
    return "$rc"
}

# only_leak_tracer_crashes: whether every test that failed in the last run in
# the current build folder passed all its tests and then failed only because
# LeakSanitizer's tracer crashed (no leak, no other report).
only_leak_tracer_crashes() {
    local failed=Testing/Temporary/LastTestsFailed.log log=Testing/Temporary/LastTest.log
    [ -s "$failed" ] && [ -f "$log" ] || return 1
    local name
    while IFS= read -r name; do
        name=${name#*:}
        awk -v name="$name" '
            $0 ~ /^[0-9]+\/[0-9]+ Testing: / { inside = (substr($0, index($0, ": ") + 2) == name) }
            inside && /Tracer caught signal/ { tracer = 1 }
            inside && /LeakSanitizer has encountered a fatal error/ { fatal = 1 }
            inside && /^\[  PASSED  \]/ { passed = 1 }
            inside && (/^\[  FAILED  \]/ || /ERROR: (Leak|Address|UndefinedBehavior)Sanitizer/ || /runtime error:/) { other = 1 }
            END { exit !(tracer && fatal && passed && !other) }' "$log" || return 1
    done <"$failed"
}

# gtest_summary BUILD_DIR: what the GoogleTest reports of the last run in
# BUILD_DIR/gtest-results say: the tests that ran, failed and were skipped.
# CTest counts the shards of the test programs; this counts their tests.
gtest_summary() {
    local dir=$1/gtest-results
    if ! compgen -G "$dir/*.xml" >/dev/null; then
        echo "GoogleTest: no reports in $dir"
        return
    fi
    cat "$dir"/*.xml | awk '
        /<testsuites / {
            n++
            if (match($0, / tests="[0-9]+"/)) tests += substr($0, RSTART + 8, RLENGTH - 9)
            if (match($0, / failures="[0-9]+"/)) failed += substr($0, RSTART + 11, RLENGTH - 12)
            if (match($0, / disabled="[0-9]+"/)) disabled += substr($0, RSTART + 11, RLENGTH - 12)
        }
        /<skipped/ { skipped++ }
        END { printf "GoogleTest: %d tests in %d shards: %d failed, %d skipped, %d disabled\n", tests, n, failed, skipped, disabled }'
}
