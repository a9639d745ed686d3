; A word written through an address register that holds an odd address:
; no static check can know the register's value, so only the run-time
; check (the emulator's plugin) finds the access.
; exec: fails odd-runtime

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
  lea 0+a-_comment(a4),a0
  addq.l #1,a0
  move.w #7,(a0)

__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
a ds.b 4
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
