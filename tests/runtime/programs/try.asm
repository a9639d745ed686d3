; try ... else with EnableTry and DisableTry as generated code calls them:
; the handler runs with the registers and stacks of the try statement,
; nested tries, exceptions raised in called routines and in the else part,
; a try left by a jump, and function results made inside the block.
; Inside routines: a try that catches and ends normally, tries left by a
; jump out of the try block or of the else part (the records are gone as
; soon as the routine has returned, and it returns to its caller with its
; registers), a function left so, recursion, an exception in a routine's
; else part, the frame of an interrupt routine, which is left as it is,
; and the condition codes a routine left by a jump returns with.
; exec: expect notreached1 : integer = 0
; exec: expect caught1 : integer = 1
; exec: expect ran2 : integer = 1
; exec: expect caught2 : integer = 0
; exec: expect notreached3 : integer = 0
; exec: expect caught3 : integer = 1
; exec: expect drift3 : longint = 0
; exec: expect regs3 : longint = $5a5a1234
; exec: expect inner4 : integer = 1
; exec: expect outer4 : integer = 1
; exec: expect notreached4 : integer = 0
; exec: expect notreached4b : integer = 0
; exec: expect notreached5 : integer = 0
; exec: expect code5 : longint = 2
; exec: expect caught6 : integer = 1
; exec: expect stale6 : integer = 0
; exec: expect depth7 : longint = 0
; exec: expect intact8 : integer = 1
; exec: expect depth8 : longint = 1
; exec: expect caught9 : integer = 1
; exec: expect notreached9 : integer = 0
; exec: expect after9 : integer = 1
; exec: expect regs9 : longint = $9a9a0009
; exec: expect depth9 : longint = 0
; exec: expect stale10 : integer = 0
; exec: expect depth10 : longint = 0
; exec: expect caught11 : integer = 1
; exec: expect notreached11 : integer = 0
; exec: expect depth11 : longint = 0
; exec: expect d0_11 : longint = $d0d00011
; exec: expect a0_11 : longint = $a0a00011
; exec: expect a1_11 : longint = $a1a10011
; exec: expect result12 : longint = 1234
; exec: expect depth12 : longint = 0
; exec: expect caught13 : integer = 1
; exec: expect notreached13 : integer = 0
; exec: expect depth13 : longint = 0
; exec: expect caught14 : integer = 1
; exec: expect back14 : integer = 1
; exec: expect depth14 : longint = 0
; exec: expect flags15 : array of integer = $15, $0a
; exec: expect depth15 : longint = 0
; exec: expect depth : longint = 0
; exec: expect drift : longint = 0

;ÚÄÄÄ Source code info ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ
;³ This code was generated with
;³ Kestrovanta -> The best non assembly Fargo compiler
;³ (an execution-test fixture written in the shape of kv output)
;³ Used version: R5-0.1.41
;ÃÄÄÄ Kestrovanta info ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ
;³ credit line 1
;³ credit line 2
;³ credit line 3
;³ credit line 4
;³ credit line 5
;³ credit line 6
;ÃÄÄÄ Other ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ
;³ credit line
;³ users. Send your impressions or bug reports to create
;³ a better compiler and to get more good Fargo II programs!
;ÀÄÄÄ End of info ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ


  include "tios.h"
  include "flib.h"
  include "ffp68343.h"
  xdef _main
  xdef _comment
  include "system.h"
  include "deridu.h"

;*********************************************************************
;Entrypoint of the program
;*********************************************************************

_main:
; Register the program
  move.w #1000,d0
  lea __pascal_end_of_program(PC),a5
  lea __pascal_function_result(PC),a4
  jsr deridu::register_pascal_program
  move.l a7,-(a6)
  lea _comment(PC),a4

;*********************************************************************
;Your program starts here
;*********************************************************************


;*********************************************************************
; The following section is an assemblypart
;*********************************************************************

  move.l a6,d6
  move.l #$5a5a1234,d3
; 1: mod by zero inside try: the else part runs, the rest of the block not

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0001(PC),a3
  jsr deridu::EnableTry
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  move.w #1,0+notreached1-_comment(a4)
  bra try_end_0001
try_else_0001:
  move.w #1,0+caught1-_comment(a4)
try_end_0001:
  jsr deridu::DisableTry
; 2: no exception: the else part does not run

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0002(PC),a3
  jsr deridu::EnableTry
  move.w #1,0+ran2-_comment(a4)
  bra try_end_0002
try_else_0002:
  move.w #1,0+caught2-_comment(a4)
try_end_0002:
  jsr deridu::DisableTry
; 3: an exception inside a called routine unwinds its frame

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0003(PC),a3
  jsr deridu::EnableTry
  move.w #9,-(a6)
  bsr _divide
  move.w #1,0+notreached3-_comment(a4)
  bra try_end_0003
try_else_0003:
  move.w #1,0+caught3-_comment(a4)
  move.l a6,d0
  sub.l d6,d0
  move.l d0,0+drift3-_comment(a4)
  move.l d3,0+regs3-_comment(a4)
try_end_0003:
  jsr deridu::DisableTry
; 4: an exception in the else part goes to the enclosing try

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0004(PC),a3
  jsr deridu::EnableTry

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0005(PC),a3
  jsr deridu::EnableTry
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  bra try_end_0005
try_else_0005:
  move.w #1,0+inner4-_comment(a4)
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  move.w #1,0+notreached4-_comment(a4)
try_end_0005:
  jsr deridu::DisableTry
  move.w #1,0+notreached4b-_comment(a4)
  bra try_end_0004
try_else_0004:
  move.w #1,0+outer4-_comment(a4)
try_end_0004:
  jsr deridu::DisableTry
; 5: real division by zero

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0006(PC),a3
  jsr deridu::EnableTry
  move.l #$80000041,d7
  moveq #0,d6
  jsr ffp68343::ffpdiv
  move.w #1,0+notreached5-_comment(a4)
  bra try_end_0006
try_else_0006:
  move.l deridu__last_exception,0+code5-_comment(a4)
  move.l a6,d6
try_end_0006:
  jsr deridu::DisableTry
; 6: a routine that left its try without DisableTry (a jump out)
  bsr _leaver

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0007(PC),a3
  jsr deridu::EnableTry
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  bra try_end_0007
try_else_0007:
  move.w #1,0+caught6-_comment(a4)
try_end_0007:
  jsr deridu::DisableTry
; 7: function results made inside the try are dropped with it

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0008(PC),a3
  jsr deridu::EnableTry
  bsr _f
  bsr _f
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  bra try_end_0008
try_else_0008:
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth7-_comment(a4)
try_end_0008:
  jsr deridu::DisableTry
; 8: the frame of an interrupt routine (a status word with S set above the
; saved registers) is left as it is; its record stays until the next
; EnableTry drops it
  bsr _interrupt_shaped
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth8-_comment(a4)
; 9: a try inside a routine catches an exception of a routine it calls,
; ends with DisableTry, and the routine returns normally
  move.l #$9a9a0009,d7
  bsr _catcher
  move.l d7,0+regs9-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth9-_comment(a4)
; 10: two tries of one routine left by a jump out of the inner block
  bsr _nested_leaver
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth10-_comment(a4)
; 11: the else part leaves the routine by a jump: it returns to its caller
; with the caller's registers
  move.l #$d0d00011,d0
  move.l #$a0a00011,a0
  move.l #$a1a10011,a1
  bsr _else_leaver
  move.l d0,0+d0_11-_comment(a4)
  move.l a0,0+a0_11-_comment(a4)
  move.l a1,0+a1_11-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth11-_comment(a4)
; 12: a function left by a jump out of its try returns its result
  bsr _g
  move.l __pascal_function_result,0+result12-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth12-_comment(a4)
; 13: recursion: the inner activation leaves its try by a jump, the outer
; activation's try still catches
  bsr _rec
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth13-_comment(a4)
; 14: an exception in a routine's else part goes to the main program's
; try; a routine called afterwards at the same depth returns normally

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0014(PC),a3
  jsr deridu::EnableTry
  bsr _else_raiser
  bra try_end_0014
try_else_0014:
  move.w #1,0+caught14-_comment(a4)
try_end_0014:
  jsr deridu::DisableTry
  bsr _leaver
  move.w #1,0+back14-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth14-_comment(a4)
; 15: a routine left by a jump out of its try returns with the condition
; codes it left (X N Z V C as its last instruction set them)
  move.w #$15,0+ccr15-_comment(a4)
  bsr _flagger
  move.w sr,d0
  and.w #$1f,d0
  move.w d0,0+flags15-_comment(a4)
  move.w #$0a,0+ccr15-_comment(a4)
  bsr _flagger
  move.w sr,d0
  and.w #$1f,d0
  move.w d0,2+flags15-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth15-_comment(a4)
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth-_comment(a4)
  move.l a6,d0
  sub.l d6,d0
  move.l d0,0+drift-_comment(a4)

;*********************************************************************
; End of the assemblysection
;*********************************************************************


;*********************************************************************
;End of this program
;*********************************************************************

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

;*********************************************************************
;Procedure DIVIDE
;*********************************************************************

_divide:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -4(a6),a6    ; Local variables
  move.l a6,a5
  moveq #0,d3
  move.l #0,-(a6)
  move.l #100,-(a6)
  jsr deridu::pascal_mod
  move.l __pascal_function_result,0(a5)

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  lea 6(a6),a6
  rts

;*********************************************************************
;Procedure LEAVER
;*********************************************************************

_leaver:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0009(PC),a3
  jsr deridu::EnableTry
  bra exit_0001
  bra try_end_0009
try_else_0009:
  move.w #1,0+stale6-_comment(a4)
try_end_0009:
  jsr deridu::DisableTry
exit_0001:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure F
;*********************************************************************

_f:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -30(a6),a6    ; Local variables
  move.l a6,a5

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0(a5),a0
  lea 0+lit_fun-_comment(a4),a1
  moveq #30-1,d1
string_move_f:
  move.b (a1)+,(a0)+
  dbra d1,string_move_f

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  lea 0(a5),a0
  move.l a0,__pascal_function_result
  jsr deridu::MoveArea
  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure INTERRUPT_SHAPED
;*********************************************************************

_interrupt_shaped:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************

; The status word an interrupt routine saves (supervisor state)
  move.w #$2704,-(a7)
  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000a(PC),a3
  jsr deridu::EnableTry
  bra exit_000a
  bra try_end_000a
try_else_000a:
  move.w #1,0+stale10-_comment(a4)
try_end_000a:
  jsr deridu::DisableTry
exit_000a:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  cmp.w #$2704,(a7)+
  bne broken_000a
  move.w #1,0+intact8-_comment(a4)
broken_000a:
  rts

;*********************************************************************
;Procedure CATCHER
;*********************************************************************

_catcher:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000b(PC),a3
  jsr deridu::EnableTry
  move.w #9,-(a6)
  bsr _divide
  move.w #1,0+notreached9-_comment(a4)
  bra try_end_000b
try_else_000b:
  move.w #1,0+caught9-_comment(a4)
try_end_000b:
  jsr deridu::DisableTry
  move.w #1,0+after9-_comment(a4)

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure NESTED_LEAVER
;*********************************************************************

_nested_leaver:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000c(PC),a3
  jsr deridu::EnableTry

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000d(PC),a3
  jsr deridu::EnableTry
  bra exit_000c
  bra try_end_000d
try_else_000d:
  move.w #1,0+stale10-_comment(a4)
try_end_000d:
  jsr deridu::DisableTry
  bra try_end_000c
try_else_000c:
  move.w #1,0+stale10-_comment(a4)
try_end_000c:
  jsr deridu::DisableTry
exit_000c:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure ELSE_LEAVER
;*********************************************************************

_else_leaver:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000e(PC),a3
  jsr deridu::EnableTry
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  move.w #1,0+notreached11-_comment(a4)
  bra try_end_000e
try_else_000e:
  move.w #1,0+caught11-_comment(a4)
  bra exit_000e
try_end_000e:
  jsr deridu::DisableTry
exit_000e:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure G
;*********************************************************************

_g:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -4(a6),a6    ; Local variables
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_000f(PC),a3
  jsr deridu::EnableTry
  move.l #1234,0(a5)
  bra exit_000f
  bra try_end_000f
try_else_000f:
  move.w #1,0+stale10-_comment(a4)
try_end_000f:
  jsr deridu::DisableTry
exit_000f:

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  move.l 0(a5),__pascal_function_result
  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure REC
;*********************************************************************

_rec:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0010(PC),a3
  jsr deridu::EnableTry
  tst.w 0+level-_comment(a4)
  bne inner_0010
  move.w #1,0+level-_comment(a4)
  bsr _rec
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  move.w #1,0+notreached13-_comment(a4)
  bra try_end_0010
inner_0010:
  bra exit_0010
  bra try_end_0010
try_else_0010:
  addq.w #1,0+caught13-_comment(a4)
try_end_0010:
  jsr deridu::DisableTry
exit_0010:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure ELSE_RAISER
;*********************************************************************

_else_raiser:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0011(PC),a3
  jsr deridu::EnableTry
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  bra try_end_0011
try_else_0011:
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
try_end_0011:
  jsr deridu::DisableTry

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure FLAGGER
;*********************************************************************

_flagger:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0012(PC),a3
  jsr deridu::EnableTry
  bra exit_0012
  bra try_end_0012
try_else_0012:
  move.w #1,0+stale10-_comment(a4)
try_end_0012:
  jsr deridu::DisableTry
exit_0012:
  move.w 0+ccr15-_comment(a4),ccr

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
lit_fun dc.b "Fun",0
notreached1 dc.w 0
caught1 dc.w 0
ran2 dc.w 0
caught2 dc.w 0
notreached3 dc.w 0
caught3 dc.w 0
drift3 dc.l -1
regs3 dc.l 0
inner4 dc.w 0
outer4 dc.w 0
notreached4 dc.w 0
notreached4b dc.w 0
notreached5 dc.w 0
code5 dc.l 0
caught6 dc.w 0
stale6 dc.w 0
depth7 dc.l -1
intact8 dc.w 0
depth8 dc.l -1
caught9 dc.w 0
notreached9 dc.w 0
after9 dc.w 0
regs9 dc.l 0
depth9 dc.l -1
stale10 dc.w 0
depth10 dc.l -1
caught11 dc.w 0
notreached11 dc.w 0
depth11 dc.l -1
d0_11 dc.l 0
a0_11 dc.l 0
a1_11 dc.l 0
result12 dc.l 0
depth12 dc.l -1
level dc.w 0
caught13 dc.w 0
notreached13 dc.w 0
depth13 dc.l -1
caught14 dc.w 0
back14 dc.w 0
depth14 dc.l -1
ccr15 dc.w 0
flags15 dc.w -1,-1
depth15 dc.l -1
depth dc.l -1
drift dc.l -1
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
