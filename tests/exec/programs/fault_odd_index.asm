; An element of an integer array addressed with a stride of 3 bytes (an
; array of records laid out without word slots): the offset of the
; element is computed in a register, which the static check follows
; through the immediates, the multiplication and the addition.
; exec: fails odd-index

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
  move.w #1,d1
  muls #3,d1
  move.w #0+a-_comment,d0
  add.w d1,d0
  move.w #7,0(a4,d0.w)

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
a ds.b 10
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
