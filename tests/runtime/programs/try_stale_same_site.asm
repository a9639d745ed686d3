; A try record whose routine has returned never fires, even when the next
; routine runs in a frame that is the same byte for byte: the main program
; calls P twice from one bsr with the same registers.  The first call
; enables a try and jumps out of it; the second divides by zero (in DIVIDE,
; one level deeper) outside any try.  The program ends by exception 1
; without running the first call's handler.
; exec: status exception 1
; exec: expect calls : integer = 2
; exec: expect stale : integer = 0
; exec: expect after : integer = 0
; exec: expect resumed : integer = 0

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

  move.w #2,0+count-_comment(a4)
repeat_0001:
  bsr _p
  subq.w #1,0+count-_comment(a4)
  bne repeat_0001
  move.w #1,0+resumed-_comment(a4)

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
;Procedure P
;*********************************************************************

_p:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
  addq.w #1,0+calls-_comment(a4)
  cmp.w #2,0+count-_comment(a4)
  bne else_0001

;*********************************************************************
;TRY entry code
;*********************************************************************

  lea try_else_0001(PC),a3
  jsr deridu::EnableTry
  bra exit_0001
  bra try_end_0001
try_else_0001:
  move.w #1,0+stale-_comment(a4)
try_end_0001:
  jsr deridu::DisableTry
  bra exit_0001
else_0001:
  bsr _divide
  move.w #1,0+after-_comment(a4)
exit_0001:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure DIVIDE
;*********************************************************************

_divide:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
count dc.w 0
calls dc.w 0
stale dc.w 0
after dc.w 0
resumed dc.w 0
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
