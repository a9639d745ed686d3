; Routines called from an asm section (TI-89 frame): a procedure with a
; parameter and a local, a function with a long result, and a procedure
; that calls the function.  Each keeps the Pascal stack balanced; drift
; is a6 after the calls minus a6 before them.
; exec: expect x : integer = 42
; exec: expect y : longint = 100000
; exec: expect z : longint = 7
; exec: expect drift : longint = 0
; exec: expect regs : longint = $12345678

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


  include "doorsos.h"
  include "ffp68343.h"
  xdef _ti89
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

  move.l #$12345678,d3
  move.l a6,d7
  move.w #21,-(a6)
  bsr _setx
  move.l #50000,-(a6)
  bsr _twice
  move.l __pascal_function_result,0+y-_comment(a4)
  bsr _callz
  sub.l a6,d7
  move.l d7,0+drift-_comment(a4)
  move.l d3,0+regs-_comment(a4)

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
;Procedure SETX
;*********************************************************************

_setx:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -2(a6),a6    ; Local variables
  move.l a6,a5
  move.w 2(a5),d0
  add.w d0,d0
  move.w d0,0(a5)
  move.w 0(a5),0+x-_comment(a4)
  moveq #0,d3

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  lea 2(a6),a6
  rts

;*********************************************************************
;Procedure TWICE
;*********************************************************************

_twice:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -4(a6),a6    ; Local variables
  move.l a6,a5
  move.l 4(a5),d0
  add.l d0,d0
  move.l d0,0(a5)

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  move.l 0(a5),__pascal_function_result
  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  lea 4(a6),a6
  rts

;*********************************************************************
;Procedure CALLZ
;*********************************************************************

_callz:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5

;*********************************************************************
;Calling a procedure
;*********************************************************************

  move.l #3,-(a6)
  bsr _twice
  move.l __pascal_function_result,d0
  addq.l #1,d0
  move.l d0,0+z-_comment(a4)

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Routines",0,0
x ds.b 2
y ds.b 4
z ds.b 4
drift ds.b 4
regs ds.b 4
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
