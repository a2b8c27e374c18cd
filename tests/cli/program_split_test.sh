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
for command in cell dspacing absent angle reflections index tilt wavelength polar-angle; do
  same "$command" --help
done
same --version
# Handed over: the commands that draw, the usage text, unknown commands.
same pattern "${cell[@]}" --zone 0,1,1 --json
same zonemap "${cell[@]}" --zone 0,0,1
same pattern --help
same --help
same
same frobnicate

[ $failures -eq 0 ] && echo "quarlo-cli and quarlo-cli-pictures agree; quarlo-cli loads no Qt"
exit $((failures > 0))
