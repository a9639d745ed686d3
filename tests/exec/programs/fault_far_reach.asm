; Code over 32 KB with the short forms kv wrote before it knew better: a
; bsr and a beq to routines 40000 bytes on (which GNU as would quietly
; make absolute jumps) and a lea of a label of the file as far away (whose
; displacement it would wrap).  The calculators' assembler reaches 32 KB
; with each; the reach check reads the listing and finds all three.
; exec: fails far-reach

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
  bsr _far
  tst.w d0
  beq _far
  lea _far(PC),a0
__pascal_end_of_program:
  jsr deridu::handle_exceptions
  move.l (a6),a7
  rts
  ds.b 40000
_far:
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
