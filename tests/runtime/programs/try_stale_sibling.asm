; A try record whose routine has returned never fires.  LEAVER enables a
; try and jumps out of its block (exit), so its DisableTry never runs;
; DIVIDER, called next from the same place and so at the same depth,
; divides by zero outside any try.  The program ends by exception 1: the
; dead handler in LEAVER does not run, and the main program does not go on.
; The record is gone as soon as LEAVER has returned.
; exec: status exception 1
; exec: expect depth : longint = 0
; exec: expect before : integer = 1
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

  bsr _leaver
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+depth-_comment(a4)
  bsr _divider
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

  lea try_else_0001(PC),a3
  jsr deridu::EnableTry
  bra exit_0001
  bra try_end_0001
try_else_0001:
  move.w #1,0+stale-_comment(a4)
try_end_0001:
  jsr deridu::DisableTry
exit_0001:

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure DIVIDER
;*********************************************************************

_divider:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
  move.w #1,0+before-_comment(a4)
  move.l #0,-(a6)
  move.l #7,-(a6)
  jsr deridu::pascal_mod
  move.w #1,0+after-_comment(a4)

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
depth dc.l -1
before dc.w 0
stale dc.w 0
after dc.w 0
resumed dc.w 0
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
