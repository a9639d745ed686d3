#!/bin/bash
# A signal during a compile: kv is sent SIGINT, then SIGTERM, while it
# compiles a large generated source, and must end by that signal (status
# 128 + its number), leave no temporary or holding file, and leave the
# assembly file of an earlier compile byte for byte as it was.  The signal
# is sent once kv's temporaries exist, so no timing is assumed.  Where
# script(1) is at hand, a run on a terminal must also reset its attributes.
#
#   signal_check.sh KV HOME WORK
set -u
kv=$1 home=$2 work=$3
rm -rf "$work"
mkdir -p "$work/fargo"
cp -R "$home" "$work/home"
cd "$work" || exit 1
export KESTROVA="$work/home" FARGO="$work/fargo"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# kv keeps a signal ignored when it starts (a background job of a shell
# without job control starts with SIGINT ignored); here the signals must
# reach it.
run_kv=("$kv")
if env --default-signal=INT true 2>/dev/null; then run_kv=(env --default-signal=INT,TERM "$kv"); fi

printf "program 'big';\nbegin\nend.\n" > big.pas
"${run_kv[@]}" big.pas > /dev/null 2>&1 || fail "the first compile failed"
cp big.asm earlier.asm

# Routines fill the holding file, then a long main program keeps kv busy.
awk 'BEGIN {
  print "program '\''big'\'';"; print "var i : integer;"
  for (k = 0; k < 2000; k++) printf "procedure p%d;\nbegin\n  i := i + %d;\nend;\n", k, k
  print "begin"
  for (k = 0; k < 400000; k++) print "  i := i;"
  print "end."
}' > big.pas

for sig in INT TERM; do
  "${run_kv[@]}" big.pas > /dev/null 2>&1 &
  pid=$!
  until [ -e "big.asm.$pid.tmp" ] && [ -e "big.kvp.$pid.tmp" ]; do
    kill -0 "$pid" 2> /dev/null || fail "SIG$sig: kv ended before its temporaries were seen"
    sleep 0.01
  done
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$sig")))
  [ "$status" -eq "$expected" ] || fail "SIG$sig: exit status $status, expected $expected"
  left=$(ls -A | grep -v -x -e big.pas -e big.asm -e earlier.asm -e home -e fargo)
  [ -z "$left" ] || fail "SIG$sig: left behind: $left"
  cmp -s big.asm earlier.asm || fail "SIG$sig: the earlier big.asm was changed"
done

# On a terminal (a pseudo-terminal made by script(1), where it is at hand)
# the signal also resets the attributes kv has set and leaves the alternate
# screen kv draws on: the transcript holds the reset after kv's last colours.
if command -v script > /dev/null 2>&1; then
  script -qfec "$(printf '%q ' "${run_kv[@]}") big.pas" transcript.txt > /dev/null 2>&1 &
  job=$!
  until temporary=$(ls big.asm.*.tmp 2> /dev/null) && [ -n "$temporary" ]; do
    kill -0 "$job" 2> /dev/null || fail "terminal: kv ended before its temporary was seen"
    sleep 0.01
  done
  pid=${temporary#big.asm.}
  pid=${pid%.tmp}
  until [ -e "big.kvp.$pid.tmp" ]; do sleep 0.01; done
  kill -s TERM "$pid"
  wait "$job"
  status=$?
  [ "$status" -eq $((128 + $(kill -l TERM))) ] || fail "terminal: exit status $status"
  grep -q $'\x1b\[0m\x1b\[?25h' transcript.txt || fail "terminal: no reset of the attributes"
  grep -q $'\x1b\[?1049h' transcript.txt || fail "terminal: the alternate screen was not entered"
  grep -q $'\x1b\[0m\x1b\[?25h\x1b\[?1049l' transcript.txt || fail "terminal: the alternate screen was not left"
  left=$(ls -A | grep -v -x -e big.pas -e big.asm -e earlier.asm -e home -e fargo -e transcript.txt)
  [ -z "$left" ] || fail "terminal: left behind: $left"
  cmp -s big.asm earlier.asm || fail "terminal: the earlier big.asm was changed"
fi
echo "kv ended by SIGINT and SIGTERM and left the earlier big.asm as it was"
