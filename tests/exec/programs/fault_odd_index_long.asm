; The long index of a datum over 32 KB, 0(a4,dK.l), at an odd offset: the
; word offset 3 zero-extended by the mask 65535 and added to the datum's
; long offset from a4.  The static check follows the parity through the
; mask and the long addition.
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
  lea _main(PC),a5
  adda.l #__pascal_end_of_program-_main,a5
  lea _main(PC),a4
  adda.l #__pascal_function_result-_main,a4
  jsr deridu::register_pascal_program
  move.l a7,-(a6)
  lea _main(PC),a4
  adda.l #_comment-_main,a4
  move.w #3,d1
  andi.l #65535,d1
  add.l #0+a-_comment,d1
  move.w #7,0(a4,d1.l)

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

a ds.b 40000
_comment dc.b "Kestrovanta program",0
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
