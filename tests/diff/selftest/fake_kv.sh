#!/bin/sh
# A stand-in for kv that proves the runner of the differential test: from
# the "exec: expect NAME : TYPE = VALUE" lines of the source it writes
# BASE.asm, a program in kv's frame that declares those variables and
# stores into each the value expected of it -- one more into the variable
# that DIFF_FAKE_WRONG names.
src=$1
base=${src%.*}
awk -v wrong="${DIFF_FAKE_WRONG:-}" '
/exec: expect / {
  sub(/.*exec: expect /, "")
  n++; name[n] = $1; value[n] = $5
  size[n] = ($3 == "char" || $3 == "shortint") ? "b" : ($3 == "longint" || $3 == "dword") ? "l" : "w"
}
END {
  print "  include \"tios.h\""
  print "  xdef _main"
  print "_main:"
  print "  move.w #1000,d0"
  print "  lea __pascal_end_of_program(PC),a5"
  print "  lea __pascal_function_result(PC),a4"
  print "  jsr deridu::register_pascal_program"
  print "  move.l a7,-(a6)"
  print "  lea _comment(PC),a4"
  for (i = 1; i <= n; i++) {
    print "  move." size[i] " #" value[i] ",0+" name[i] "-_comment(a4)"
    if (name[i] == wrong) print "  addq." size[i] " #1,0+" name[i] "-_comment(a4)"
  }
  print "__pascal_end_of_program:"
  print "  jsr deridu::handle_exceptions"
  print "  move.l (a6),a7"
  print "  rts"
  print "_comment dc.b \"diff\",0,0"
  for (i = 1; i <= n; i++) print name[i] " ds.b " (size[i] == "l" ? 4 : 2)
  print "__pascal_function_result dc.l 0"
  print " END"
}' "$src" > "$base.asm"
