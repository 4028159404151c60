#!/usr/bin/env bash
# No section of the documentation is lost: every heading of the README as it
# stood before the manual moved to docs/ (fixtures/readme-headings.txt, one
# "#"…"####" heading a line) is still a heading, in the same words, of
# README.md or of a file under docs/. The level may differ (a "###" of the
# old README may be a "##" of its new file).
root=$1
list=$root/tests/scripts/fixtures/readme-headings.txt
failures=0

# The heading texts of README.md and docs/**/*.md, outside fenced code.
headings() {
    { [ -f "$1/README.md" ] && echo "$1/README.md"; find "$1/docs" -name '*.md' -type f 2>/dev/null; } |
        while IFS= read -r f; do
            awk '{ sub(/\r$/, "") } /^[ \t]*(```|~~~)/ { fence = !fence; next }
                 !fence && /^#+[ \t]/ { sub(/^#+[ \t]+/, ""); sub(/[ \t]+#*[ \t]*$/, ""); print }' "$f"
        done
}

# The lines of the list $1 whose text is no heading under the root $2.
missing() {
    local present
    present=$(headings "$2")
    sed -E 's/\r$//; s/^#+[ \t]+//; s/[ \t]+#*[ \t]*$//' "$1" | while IFS= read -r h; do
        [ -z "$h" ] && continue
        grep -qxF -- "$h" <<<"$present" || printf '%s\n' "$h"
    done
}

if [ ! -s "$list" ] || ! grep -qx '# Vask Office' "$list"; then
    echo "FAIL the list of the old README's headings is missing or short: $list"
    failures=$((failures + 1))
fi

# The check itself, on a small tree: a heading found at another level passes,
# one that stands only in a code block is reported.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/docs/modules"
# shellcheck disable=SC2016 # the backticks are the Markdown fence
printf '# Title\n\n```\n## Inside a code block\n```\n' >"$tmp/README.md"
printf '# Module\n\n## Moved section ##\n' >"$tmp/docs/modules/m.md"
printf '# Title\n### Moved section\n## Inside a code block\n' >"$tmp/list.txt"
got=$(missing "$tmp/list.txt" "$tmp")
if [ "$got" != "Inside a code block" ]; then
    echo "FAIL the check of a small tree reports '$got' instead of the one heading it lacks"
    failures=$((failures + 1))
fi

lost=$(missing "$list" "$root")
if [ -n "$lost" ]; then
    echo "FAIL headings of the old README found nowhere in README.md or docs/:"
    printf '%s\n' "$lost" | sed 's|^|  |'
    failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "all passed: $(grep -c '^#' "$list") headings found"
exit $((failures > 0))
