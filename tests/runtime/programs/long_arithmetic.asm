; The long arithmetic helpers as the expression code calls them: the
; right operand pushed first, then the left one, the result read from
; __pascal_function_result.
; exec: expect m : longint = -600000
; exec: expect q : longint = -33333
; exec: expect r : longint = -1
; exec: expect u : dword = 2147483647
; exec: expect v : dword = 1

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

  move.l #-3,-(a6)
  move.l #200000,-(a6)
  jsr deridu::pascal_mul
  move.l __pascal_function_result,0+m-_comment(a4)
  move.l #3,-(a6)
  move.l #-100000,-(a6)
  jsr deridu::pascal_div
  move.l __pascal_function_result,0+q-_comment(a4)
  move.l #3,-(a6)
  move.l #-100000,-(a6)
  jsr deridu::pascal_mod
  move.l __pascal_function_result,0+r-_comment(a4)
  move.l #2,-(a6)
  move.l #$ffffffff,-(a6)
  jsr deridu::pascal_divu
  move.l __pascal_function_result,0+u-_comment(a4)
  move.l #2,-(a6)
  move.l #$ffffffff,-(a6)
  jsr deridu::pascal_modu
  move.l __pascal_function_result,0+v-_comment(a4)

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
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
m ds.b 4
q ds.b 4
r ds.b 4
u ds.b 4
v ds.b 4
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
