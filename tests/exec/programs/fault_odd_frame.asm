; A word local at an odd displacement from the frame pointer (a char
; local before an integer, laid out without word slots): the 68000 faults
; on the word access, qemu does not, so the static check of d(a5) must
; find it.
; exec: fails odd-frame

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
  bsr _mixed

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts


_mixed:
  movem.l d0-d7/a0-a6,-(a7)
  lea -4(a6),a6    ; Local variables
  move.l a6,a5
  move.w #7,1(a5)
  move.b #'c',0(a5)
  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0

;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
