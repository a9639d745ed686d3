; try ... else with EnableTry and DisableTry as generated code calls them:
; the handler runs with the registers and stacks of the try statement,
; nested tries, exceptions raised in called routines and in the else part,
; a try left by a jump, and function results made inside the block.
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
depth dc.l -1
drift dc.l -1
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
