#!/usr/bin/env bash
# scripts/check-doc-links names the one broken link of the fixture, and only it
# (the good link, the URL, the anchor and the links inside code pass); and
# every relative link of the real README.md and docs/ resolves.
root=$1
fixture=$root/tests/scripts/fixtures/doclinks
failures=0

out=$(bash "$root/scripts/check-doc-links" "$fixture" 2>/dev/null)
rc=$?
if [ "$rc" != 1 ]; then
    echo "FAIL the fixture: exit $rc, expected 1"
    failures=$((failures + 1))
fi
expected="README.md:$(grep -n '(docs/notes.md)' "$fixture/README.md" | cut -d: -f1): docs/notes.md"
if [ "$out" != "$expected" ]; then
    echo "FAIL the fixture: reported"
    printf '%s\n' "$out"
    echo "expected only"
    printf '%s\n' "$expected"
    failures=$((failures + 1))
fi

# The fixture's good links all resolve once the broken one is taken out.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$fixture/." "$tmp/"
sed -i 's|(docs/notes.md)|(docs/guide.md)|' "$tmp/README.md"
if ! bash "$root/scripts/check-doc-links" "$tmp" >/dev/null; then
    echo "FAIL the fixture without its broken link does not pass"
    failures=$((failures + 1))
fi

if ! bash "$root/scripts/check-doc-links" "$root"; then
    echo "FAIL README.md or docs/ link to something that does not exist"
    failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "all passed"
exit $((failures > 0))
