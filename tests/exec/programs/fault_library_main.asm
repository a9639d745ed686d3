; A library whose code loads _comment, which a library does not define (it
; has _library instead), fails to link even without the start-up module.
; exec: link-only
; exec: fails link

  xdef _library
  include "deridu.h"
fault_library_main@0000 equ _box
  xdef fault_library_main@0000

_main:
  move.w #1000,d0
  lea __pascal_end_of_program(PC),a5
  lea __pascal_function_result(PC),a4
  jsr deridu::register_pascal_program
  move.l a7,-(a6)
  lea _comment(PC),a4
__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

_box:
  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5
  movem.l (a7)+,d0-d7/a0-a6
  rts

_library dc.b "fault_library_main",0,0
__pascal_function_result dc.l 0

 END
