; EnterLibrary and LeaveLibrary as a library's exported entry calls them:
; while a library's cell is registered, the long arithmetic writes its
; results there and not to the program's __pascal_function_result; a
; second library entered from the first nests; each LeaveLibrary hands the
; long of the cell it leaves to the cell it registers again; a program's
; try whose handler an exception inside a library reaches gets the
; program's cell back; neither routine changes a register (bit n of bad
; marks step n) or leaves anything on the system stack.
; exec: expect inlib : longint = 2
; exec: expect inlib2 : longint = 42
; exec: expect handed : longint = 42
; exec: expect back1 : longint = 3
; exec: expect handedprog : longint = 3
; exec: expect prog : longint = 4
; exec: expect caught : integer = 1
; exec: expect aftertry : longint = 5
; exec: expect libuntouched : longint = 99
; exec: expect bad : longint = 0
; exec: expect sysstack : longint = 0

  include "tios.h"
  include "flib.h"
  include "ffp68343.h"
  xdef _main
  xdef _comment
  include "deridu.h"

_main:
; Register the program
  move.w #1000,d0
  lea __pascal_end_of_program(PC),a5
  lea __pascal_function_result(PC),a4
  jsr deridu::register_pascal_program
  move.l a7,-(a6)
  lea _comment(PC),a4
  move.l a7,0+sysstack-_comment(a4)

; A library's entry: 17 mod 5 lands in its cell.
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  pea libcell(PC)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::EnterLibrary
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  move.l #1,0+testbit-_comment(a4)
  bsr compare
  move.l #5,-(a6)
  move.l #17,-(a6)
  jsr deridu::pascal_mod
  move.l libcell,0+inlib-_comment(a4)
; A second library entered from the first: 6 * 7 in its own cell.
  pea lib2cell(PC)
  jsr deridu::EnterLibrary
  move.l #7,-(a6)
  move.l #6,-(a6)
  jsr deridu::pascal_mul
  move.l lib2cell,0+inlib2-_comment(a4)
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::LeaveLibrary
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  move.l #2,0+testbit-_comment(a4)
  bsr compare
  move.l libcell,0+handed-_comment(a4)
; Back in the first library: its cell is registered again.
  move.l #4,-(a6)
  move.l #11,-(a6)
  jsr deridu::pascal_mod
  move.l libcell,0+back1-_comment(a4)
  jsr deridu::LeaveLibrary
  move.l __pascal_function_result,0+handedprog-_comment(a4)
; The program's own cell again.
  move.l #5,-(a6)
  move.l #19,-(a6)
  jsr deridu::pascal_mod
  move.l __pascal_function_result,0+prog-_comment(a4)
; A program's try; a division by zero inside a library reaches its handler.
  move.l #99,libcell
  lea handler_0001(PC),a3
  jsr deridu::EnableTry
  pea libcell(PC)
  jsr deridu::EnterLibrary
  move.l #0,-(a6)
  move.l #1,-(a6)
  jsr deridu::pascal_div
  jsr deridu::LeaveLibrary
  bra try_end_0001
handler_0001:
  move.w #1,0+caught-_comment(a4)
try_end_0001:
  jsr deridu::DisableTry
  move.l #7,-(a6)
  move.l #12,-(a6)
  jsr deridu::pascal_mod
  move.l __pascal_function_result,0+aftertry-_comment(a4)
  move.l libcell,0+libuntouched-_comment(a4)
  move.l 0+sysstack-_comment(a4),d0
  sub.l a7,d0
  move.l d0,0+sysstack-_comment(a4)

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

; Sets the bit of the step in bad when a register of d0-d7/a0-a6 after the
; call differs from before it.
compare:
  movem.l d0-d3/a0-a1,-(a7)
  lea 0+before-_comment(a4),a0
  lea 0+after-_comment(a4),a1
  moveq #0,d2
cmp_loop_0001:
  move.l (a0)+,d3
  cmp.l (a1)+,d3
  beq cmp_next_0001
  move.l 0+testbit-_comment(a4),d3
  or.l d3,0+bad-_comment(a4)
cmp_next_0001:
  addq.w #1,d2
  cmp.w #15,d2
  bne cmp_loop_0001
  movem.l (a7)+,d0-d3/a0-a1
  rts

_comment dc.b "library cell",0,0
pattern dc.l $d0d0d0d0,$d1d1d1d1,$d2d2d2d2,$d3d3d3d3,$d4d4d4d4,$d5d5d5d5,$d6d6d6d6,$d7d7d7d7
 dc.l $a0a0a0a0,$a1a1a1a1,$a2a2a2a2,$a3a3a3a3
before ds.b 60
after ds.b 60
testbit dc.l 0
bad dc.l 0
sysstack dc.l 0
inlib dc.l 0
inlib2 dc.l 0
handed dc.l 0
back1 dc.l 0
handedprog dc.l 0
prog dc.l 0
aftertry dc.l 0
libuntouched dc.l 0
caught dc.w 0
libcell dc.l 0
lib2cell dc.l 0
__pascal_function_result dc.l 0

 END
