#!/usr/bin/env bash
# quarlo-cli loads no Qt, answers the computing commands as quarlo-cli-pictures
# does, and hands it every other command line unchanged.
#   program_split_test.sh QUARLO_CLI QUARLO_CLI_PICTURES
set -uo pipefail
cli=$1
pictures=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if readelf -d "$cli" | grep -q 'NEEDED.*libQt'; then
  fail "quarlo-cli links Qt: $(readelf -d "$cli" | grep 'NEEDED.*libQt' | tr -s ' ')"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Output, error output and status of each program, compared.
same() {
  "$cli" "$@" >"$tmp/a.out" 2>"$tmp/a.err"; local a=$?
  "$pictures" "$@" >"$tmp/b.out" 2>"$tmp/b.err"; local b=$?
  if [ $a -ne $b ] || ! cmp -s "$tmp/a.out" "$tmp/b.out" || ! cmp -s "$tmp/a.err" "$tmp/b.err"; then
    fail "quarlo-cli $* differs (status $a and $b)"
    diff "$tmp/a.out" "$tmp/b.out" | head -5
    diff "$tmp/a.err" "$tmp/b.err" | head -5
  fi
}
cell=(--cell 5.4309,5.4309,5.4309,90,90,90 --sg 227)
same cell "${cell[@]}"
same cell "${cell[@]}" --json
same dspacing "${cell[@]}" 1,1,1 2,2,0
same absent "${cell[@]}" 2,0,0
same angle "${cell[@]}" --uvw 1,0,0 1,1,0
same reflections "${cell[@]}" --dmin 1.2 --json
same index "${cell[@]}" --d1 6.5 --d2 6.5 --d12 7.5 --derror 0.2
same tilt "${cell[@]}" --zone 0,0,1 --target 1,1,2
same wavelength --kv 200
same polar-angle 0,0 0,90
same wavelength --kv -5
same cell --cell 1,2
same pattern "${cell[@]}" --zone 0,1,1 --json
same zonemap "${cell[@]}" --zone 0,0,1
for command in cell dspacing absent angle reflections index pattern zonemap tilt wavelength \
               polar-angle; do
  same "$command" --help
done
same --version
# Handed over: picture files, the commands that read images, the usage text,
# unknown commands.
same pattern "${cell[@]}" --zone 0,1,1 --svg "$tmp/p.svg"
same measure --help
same --help
same
same frobnicate

# quarlo-cli alone (no quarlo-cli-pictures beside it) answers the computing
# commands itself and names the program it misses for the rest.
mkdir "$tmp/alone"
cp "$cli" "$tmp/alone/quarlo-cli"
alone() {
  "$tmp/alone/quarlo-cli" "$@" >"$tmp/c.out" 2>"$tmp/c.err"
}
for line in "cell ${cell[*]}" "index ${cell[*]} --d1 6.5 --d2 6.5 --d12 7.5 --derror 0.2" \
            "pattern ${cell[*]} --zone 0,1,1" "zonemap ${cell[*]} --zone 0,0,1" \
            "wavelength --kv 200"; do
  # shellcheck disable=SC2086
  alone $line || fail "quarlo-cli alone: $line: $(cat "$tmp/c.err")"
done
# shellcheck disable=SC2086
if alone pattern ${cell[*]} --zone 0,1,1 --png "$tmp/p.png" ||
   ! grep -q "cannot start quarlo-cli-pictures" "$tmp/c.err"; then
  fail "quarlo-cli alone wrote a picture or did not say it needs quarlo-cli-pictures"
fi

[ $failures -eq 0 ] && echo "quarlo-cli and quarlo-cli-pictures agree; quarlo-cli loads no Qt"
exit $((failures > 0))
