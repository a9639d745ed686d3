; A shortint function laid out without word slots reserves one byte:
; "lea -1(a6),a6" leaves a6 and a5 odd for the whole body, so every word
; or long access to the frame would fault on a 68000.  Each access here is
; a byte access, so only the check of the stack adjustments can see it.
; exec: fails odd-stack
; exec: expect r : shortint = -5

  include "tios.h"
  include "flib.h"
  xdef _main
  xdef _comment
  include "system.h"
  include "deridu.h"

_main:
; Register the program
  move.w #1000,d0
  lea __pascal_end_of_program(PC),a5
  lea __pascal_function_result(PC),a4
  jsr deridu::register_pascal_program
  move.l a7,-(a6)
  lea _comment(PC),a4
  bsr _f
  move.b __pascal_function_result,0+r-_comment(a4)

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts


_f:
  movem.l d0-d7/a0-a6,-(a7)
  lea -1(a6),a6    ; Local variables
  move.l a6,a5
  move.b #-5,0(a5)
; Save result of the function in a temporarly variable
  move.b 0(a5),__pascal_function_result
  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
r ds.b 2
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
