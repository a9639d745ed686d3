#!/bin/sh
# The runner of the differential test proved with a stand-in for kv
# (fake_kv.sh), which stores the values the programs expect:
#   1. every value agrees, and the runner passes;
#   2. with one variable stored wrong (DIFF_FAKE_WRONG), the runner fails
#      and reports that variable with the expression and operands of the
#      manifest, the expected value and the value found.
#
#   selftest.sh EXPR_DIFF FAKE_KV WORK HARNESS-ARGUMENTS...
runner=$1 fake=$2 work=$3
shift 3
fail() { echo "selftest: $*"; exit 1; }

out=$("$runner" --seed 3 --count 12 --per-program 12 --work "$work/agree" "$@" --kv "$fake")
status=$?
echo "$out"
[ $status -eq 0 ] || fail "the runner failed with the honest stand-in (status $status)"
echo "$out" | grep -q "^expr_diff: 12 expressions in 1 programs: 12 agree, 0 differ" ||
  fail "the summary does not count 12 agreeing expressions"

out=$(DIFF_FAKE_WRONG=v5 "$runner" --seed 3 --count 12 --per-program 12 --work "$work/differ" "$@" --kv "$fake")
status=$?
echo "$out"
[ $status -eq 1 ] || fail "the runner did not fail on a wrong value (status $status)"
echo "$out" | grep -q "11 agree, 1 differ" || fail "the summary does not count one mismatch"
# The report of v5 against its manifest line.
entry=$(grep "^e3_0	v5	" "$work/differ/programs/manifest.tsv") || fail "v5 is not in the manifest"
expression=$(printf '%s\n' "$entry" | cut -f6)
operands=$(printf '%s\n' "$entry" | cut -f7)
expected=$(printf '%s\n' "$entry" | cut -f4)
report=$(echo "$out" | grep -A4 "^MISMATCH e3_0 v5 : ") || fail "no MISMATCH report of v5"
printf '%s\n' "$report" | grep -qxF "  expression: $expression" || fail "the report lacks the expression"
printf '%s\n' "$report" | grep -qxF "  operands:   $operands" || fail "the report lacks the operands"
printf '%s\n' "$report" | grep -qxF "  expected:   $expected" || fail "the report lacks the expected value"
actual=$(printf '%s\n' "$report" | sed -n 's/^  actual:     //p')
[ -n "$actual" ] && [ "$actual" != "$expected" ] || fail "the report lacks the value found"
echo "selftest: passed"
