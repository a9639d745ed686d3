; strcat with the argument layouts of generated code: assignments of two
; and three pieces, a cut to the target size, the target among the
; pieces, a push onto the Pascal stack for a string argument, string
; function results as pieces (with MergeFuncLvl and MergeLast), an empty
; result and a zero length (which writes nothing).
; exec: expect s : string = 'HelloWorld'
; exec: expect s2 : string = 'Hello World'
; exec: expect t : string = 'Hello'
; exec: expect s3 : string = 'xabc'
; exec: expect s4 : string = 'abab'
; exec: expect pv : string = 'HelloWorld'
; exec: expect drift : longint = 0
; exec: expect s5 : string = 'Fun!Gee'
; exec: expect s6 : string = 'HFun'
; exec: expect hv : string = 'GeeGee'
; exec: expect hdepth : longint = 12
; exec: expect depth1 : longint = 0
; exec: expect depth2 : longint = 0
; exec: expect depth3 : longint = 0
; exec: expect s7 : string = ''
; exec: expect s8 : string = 'keep'
; exec: expect drift2 : longint = 0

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


;*********************************************************************
;Stringoperations
;*********************************************************************

; s := a + b
  move.l a6,d6
  move.l #$ffffffff,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
; s2 := a + sp + b
  move.l #$ffffffff,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+blank-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s2-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
; t := a + b, t a string[5] (6 bytes): cut to 5 characters
  move.l #$ffffffff,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #6+0*$100,-(a6)
  lea 0+t-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
; s3 := x + s3: the destination is a later piece
  move.l #$ffffffff,-(a6)
  lea 0+s3-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+xx-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s3-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
; s4 := s4 + s4
  move.l #$ffffffff,-(a6)
  lea 0+s4-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+s4-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s4-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
; takes(a + b): a push target, the string goes onto the Pascal stack
  move.l a6,d7
  move.l #$ffffffff,-(a6)
  lea 0+b-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  move.l #$fffffffe,-(a6)
  jsr deridu::strcat
  bsr _takes
  sub.l a6,d7
  move.l d7,0+drift-_comment(a4)
; s5 := f() + ex + g(): pieces taken from the right, each call first
  move.l #$ffffffff,-(a6)
  bsr _g
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  lea 0+ex-_comment(a4),a0
  move.l a0,-(a6)
  bsr _f
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s5-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
  jsr deridu::MergeFuncLvl
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth1-_comment(a4)
; s6 := h() + f(): f's result stays while h merges its own
  move.l #$ffffffff,-(a6)
  bsr _f
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  bsr _h
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s6-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
  jsr deridu::MergeFuncLvl
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth2-_comment(a4)
; f; as a statement: MergeLast releases the result
  bsr _f
  jsr deridu::MergeLast
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+depth3-_comment(a4)
; empty pieces and a zero length
  move.l #$ffffffff,-(a6)
  lea 0+e-_comment(a4),a0
  move.l a0,-(a6)
  lea 0+e-_comment(a4),a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+s7-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
  move.l #$ffffffff,-(a6)
  lea 0+a-_comment(a4),a0
  move.l a0,-(a6)
  move.w #0+0*$100,-(a6)
  lea 0+s8-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
  move.l a6,d0
  sub.l d6,d0
  move.l d0,0+drift2-_comment(a4)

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
;Procedure TAKES
;*********************************************************************

_takes:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  move.l a6,a5

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0+pv-_comment(a4),a0
  lea 0(a5),a1
  moveq #30-1,d1
string_move_0001:
  move.b (a1)+,(a0)+
  dbra d1,string_move_0001

;*********************************************************************
;End of the procedure
;*********************************************************************

  movem.l (a7)+,d0-d7/a0-a6
; Restoring of the internal pascalstack
  lea 30(a6),a6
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
;Procedure H
;*********************************************************************

_h:

;*********************************************************************
;Entrypoint of the procedure
;*********************************************************************


  movem.l d0-d7/a0-a6,-(a7)
  lea -30(a6),a6    ; Local variables
  move.l a6,a5

;*********************************************************************
;Stringoperations
;*********************************************************************

; hv := g() + g(), merged inside h
  move.l #$ffffffff,-(a6)
  bsr _g
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  bsr _g
  lea __pascal_function_result,a0
  move.l a0,-(a6)
  move.w #30+0*$100,-(a6)
  lea 0+hv-_comment(a4),a0
  move.l a0,-(a6)
  jsr deridu::strcat
  jsr deridu::MergeFuncLvl
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+hdepth-_comment(a4)

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0(a5),a0
  lea 0+lit_h-_comment(a4),a1
  moveq #30-1,d1
string_move_h:
  move.b (a1)+,(a0)+
  dbra d1,string_move_h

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
a dc.b "Hello",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
b dc.b "World",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
blank dc.b " ",0
xx dc.b "x",0
ex dc.b "!",0
e dc.b "",0,0
lit_fun dc.b "Fun",0
lit_gee dc.b "Gee",0
lit_h dc.b "H",0
s3 dc.b "abc",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
s4 dc.b "ab",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
s8 dc.b "keep",0,0
s ds.b 30
s2 ds.b 30
t ds.b 6
s5 ds.b 30
s6 ds.b 30
s7 ds.b 30
pv ds.b 30
hv ds.b 30
drift ds.b 4
drift2 ds.b 4
depth1 ds.b 4
depth2 ds.b 4
depth3 ds.b 4
hdepth ds.b 4
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
