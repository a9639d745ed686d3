; strcmp with the operands of generated code: addresses, the markers of
; concatenated sides, function results (the k-th operand that names
; __pascal_function_result is the k-th newest unused result), a nested
; comparison inside a function called while a side waits, and a loop that
; would fill the function-result stack if strcmp did not release its
; operands.  d0 is -1, 0 or 1 as the left string is below, equal to or
; above the right one.
; exec: expect r_eq : longint = 0
; exec: expect r_prefix : longint = -1
; exec: expect r_above : longint = 1
; exec: expect r_unsigned : longint = 1
; exec: expect r_empty : longint = 0
; exec: expect r_longer : longint = 1
; exec: expect w_seq : word = $00ff
; exec: expect w_slt : word = $ffff
; exec: expect kept : longint = $11112222
; exec: expect r_cat : longint = 0
; exec: expect r_cat_plain : longint = -1
; exec: expect r_fg : longint = -1
; exec: expect r_gf : longint = 1
; exec: expect r_fcat : longint = 0
; exec: expect r_gfcat : longint = 1
; exec: expect r_nested : longint = 0
; exec: expect kr : longint = -1
; exec: expect r_loop : longint = 0
; exec: expect depth1 : longint = 0
; exec: expect depth2 : longint = 0
; exec: expect drift : longint = 0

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

  move.l a6,d6
; Calling of the compareroutine

  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_eq-_comment(a4)
; Calling of the compareroutine

  lea 0+ab-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_prefix-_comment(a4)
; Calling of the compareroutine

  lea 0+abd-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_above-_comment(a4)
; Calling of the compareroutine

  lea 0+hi-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+lo-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_unsigned-_comment(a4)
; Calling of the compareroutine

  lea 0+e-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+e-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_empty-_comment(a4)
; Calling of the compareroutine

  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+ab-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_longer-_comment(a4)
; if s = lit then: the test of generated code
  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+abc2-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
; Comparing
  tst.w d0
  seq d0
  move.w d0,0+w_seq-_comment(a4)
; d0 in use: generated code saves it around the comparison
  move.l #$11112222,d0
  movem.l d0,-(a7)
  lea 0+ab-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+abc-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
; Comparing
  tst.w d0
  slt d0
  move.w d0,d1
  movem.l (a7)+,d0
  move.w d1,0+w_slt-_comment(a4)
  move.l d0,0+kept-_comment(a4)
; (a + b) = (hel + wor): both sides concatenated

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+wor-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+hel-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+1*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
; Calling of the compareroutine

  move.l #$ffffffff-0,-(a6)
  move.l #$ffffffff-1,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_cat-_comment(a4)
; (a + b) < zebra

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  move.l #$ffffffff-0,-(a6)
  lea 0+zebra-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_cat_plain-_comment(a4)
; f() < g(): two function results
  bsr _f
  bsr _g
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_fg-_comment(a4)
  jsr deridu::MergeFuncLvl
; g() > f()
  bsr _g
  bsr _f
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_gf-_comment(a4)
  jsr deridu::MergeFuncLvl
; (f() + ex) = funex
  bsr _f

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+ex-_comment(a4),a0
  move.l a0,-(a6)
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  move.l #$ffffffff-0,-(a6)
  lea 0+funex-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_fcat-_comment(a4)
  jsr deridu::MergeFuncLvl
; g() = (f() + ex): the concatenation took f, the left side is g
  bsr _g
  bsr _f

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+ex-_comment(a4),a0
  move.l a0,-(a6)
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.w #+1*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.l #$ffffffff-1,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_gfcat-_comment(a4)
  jsr deridu::MergeFuncLvl
; (a + b) = k(): k compares concatenations of its own while the left side waits

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  bsr _k
  move.l #$ffffffff-0,-(a6)
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  jsr deridu::strcmp
  move.l d0,0+r_nested-_comment(a4)
  jsr deridu::MergeFuncLvl
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth1-_comment(a4)
; 3000 comparisons of concatenations without any merge
  move.w #2999,d5
loop_0001:

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+1*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  move.l #$ffffffff-0,-(a6)
  move.l #$ffffffff-1,-(a6)
  jsr deridu::strcmp
  or.l d0,0+r_loop-_comment(a4)
  dbra d5,loop_0001
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth2-_comment(a4)
  move.l a6,d0
  sub.l d6,d0
  move.l d0,0+drift-_comment(a4)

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
;Procedure F
;*********************************************************************

_f:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -30(a6),a6    ; Local variables
  move.l a6,a5

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0(a5),a0
  lea 0+lit_fun-_comment(a4),a1
  moveq #30-1,d1
string_move_f:
  move.b (a1)+,(a0)+
  dbra d1,string_move_f

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  lea 0(a5),a0
  move.l a0,__pascal_function_result
  jsr deridu::MoveArea
  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure G
;*********************************************************************

_g:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -30(a6),a6    ; Local variables
  move.l a6,a5

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0(a5),a0
  lea 0+lit_gee-_comment(a4),a1
  moveq #30-1,d1
string_move_g:
  move.b (a1)+,(a0)+
  dbra d1,string_move_g

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  lea 0(a5),a0
  move.l a0,__pascal_function_result
  jsr deridu::MoveArea
  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Procedure K
;*********************************************************************

_k:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -30(a6),a6    ; Local variables
  move.l a6,a5
; kr := (a + x) = (b + y)

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+xx-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+0*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat

;*********************************************************************
;Stringoperations
;*********************************************************************

  move.l #$fffffffe,-(a6)
  lea 0+yy-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  move.w #+1*$100,-(a6)
  lea -4(a6),a6
  jsr deridu::strcat
  move.l #$ffffffff-0,-(a6)
  move.l #$ffffffff-1,-(a6)
  jsr deridu::strcmp
  move.l d0,0+kr-_comment(a4)

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0(a5),a0
  lea 0+ab_lit-_comment(a4),a1
  moveq #30-1,d1
string_move_k:
  move.b (a1)+,(a0)+
  dbra d1,string_move_k

;*********************************************************************
;End of the procedure
;*********************************************************************

; Save result of the function in a temporarly variable
  lea 0(a5),a0
  move.l a0,__pascal_function_result
  jsr deridu::MoveArea
  movem.l (a7)+,d0-d7/a0-a6
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
abc dc.b "abc",0
abc2 dc.b "abc",0
ab dc.b "ab",0,0
abd dc.b "abd",0
hi dc.b 200,0
lo dc.b 100,0
e dc.b "",0,0
a dc.b "Hello",0
b dc.b "World",0
hel dc.b "Hel",0
wor dc.b "loWorld",0
zebra dc.b "Zebra",0
ex dc.b "!",0
funex dc.b "Fun!",0,0
xx dc.b "x",0
yy dc.b "y",0
lit_fun dc.b "Fun",0
lit_gee dc.b "Gee",0
ab_lit dc.b "HelloWorld",0,0
r_eq ds.b 4
r_prefix ds.b 4
r_above ds.b 4
r_unsigned ds.b 4
r_empty ds.b 4
r_longer ds.b 4
w_seq ds.b 2
w_slt ds.b 2
kept ds.b 4
r_cat ds.b 4
r_cat_plain ds.b 4
r_fg ds.b 4
r_gf ds.b 4
r_fcat ds.b 4
r_gfcat ds.b 4
r_nested ds.b 4
kr ds.b 4
r_loop ds.b 4
depth1 ds.b 4
depth2 ds.b 4
drift ds.b 4
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
