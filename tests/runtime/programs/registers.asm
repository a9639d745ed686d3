; Every deridu routine keeps every register but its documented results
; (d0 of strcmp) and leaves a6 as its removed arguments leave it.  Each
; call runs with all registers set to patterns; bit n of bad marks call n.
; exec: expect bad : longint = 0
; exec: expect wrong : integer = 0
; exec: expect tdepth : longint = 0
; exec: expect rdepth : longint = 0
; exec: expect dest : string = 'Hello'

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

; MoveArea
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  lea 0+str-_comment(a4),a0
  move.l #0,0+skip-_comment(a4)
  move.l #0,0+adjust-_comment(a4)
  move.l #1,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::MoveArea
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; MergeLast
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3

  move.l #0,0+skip-_comment(a4)
  move.l #0,0+adjust-_comment(a4)
  move.l #2,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::MergeLast
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; strcat
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  move.l #$ffffffff,-(a6)
  move.l #str,-(a6)
  move.w #30+0*$100,-(a6)
  move.l #dest,-(a6)
  move.l #0,0+skip-_comment(a4)
  move.l #14,0+adjust-_comment(a4)
  move.l #4,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::strcat
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; strcmp
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  move.l #str,-(a6)
  move.l #dest,-(a6)
  move.l #1,0+skip-_comment(a4)
  move.l #8,0+adjust-_comment(a4)
  move.l #8,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::strcmp
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; EnableTry
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  lea handler_0001(PC),a3
  move.l #0,0+skip-_comment(a4)
  move.l #0,0+adjust-_comment(a4)
  move.l #16,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::EnableTry
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; DisableTry
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3

  move.l #0,0+skip-_comment(a4)
  move.l #0,0+adjust-_comment(a4)
  move.l #32,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::DisableTry
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; MergeFuncLvl
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  bsr _f
  move.l #0,0+skip-_comment(a4)
  move.l #0,0+adjust-_comment(a4)
  move.l #64,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::MergeFuncLvl
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; strcat
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  move.l #$fffffffe,-(a6)
  move.l #str,-(a6)
  move.w #+1*$100,-(a6)
  lea -4(a6),a6
  move.l #0,0+skip-_comment(a4)
  move.l #14,0+adjust-_comment(a4)
  move.l #128,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::strcat
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
; strcmp
  movem.l 0+pattern-_comment(a4),d0-d7/a0-a3
  move.l #str,-(a6)
  move.l #$ffffffff-1,-(a6)
  move.l #1,0+skip-_comment(a4)
  move.l #8,0+adjust-_comment(a4)
  move.l #256,0+testbit-_comment(a4)
  movem.l d0-d7/a0-a6,0+before-_comment(a4)
  jsr deridu::strcmp
  movem.l d0-d7/a0-a6,0+after-_comment(a4)
  bsr compare
  moveq #0,d0
  move.w deridu__try_depth,d0
  move.l d0,0+tdepth-_comment(a4)
  move.l deridu__rs_top,d0
  sub.l #deridu__rs_base,d0
  move.l d0,0+rdepth-_comment(a4)
  bra regs_done
handler_0001:
  move.w #1,0+wrong-_comment(a4)
regs_done:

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
;Procedure COMPARE
;*********************************************************************

compare:
  movem.l d0-d3/a0-a1,-(a7)
  lea 0+before-_comment(a4),a0
  lea 0+after-_comment(a4),a1
  move.l 0+adjust-_comment(a4),d0
  add.l d0,56(a0)
  move.l 0+skip-_comment(a4),d1
  moveq #0,d2
cmp_loop_0001:
  btst d2,d1
  bne cmp_next_0001
  move.l (a0),d3
  cmp.l (a1),d3
  beq cmp_next_0001
  move.l 0+testbit-_comment(a4),d3
  or.l d3,0+bad-_comment(a4)
cmp_next_0001:
  addq.l #4,a0
  addq.l #4,a1
  addq.w #1,d2
  cmp.w #15,d2
  bne cmp_loop_0001
  movem.l (a7)+,d0-d3/a0-a1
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
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
lit_fun dc.b "Fun",0
str dc.b "Hello",0
dest ds.b 30
pattern dc.l $d0d0d0d0,$d1d1d1d1,$d2d2d2d2,$d3d3d3d3,$d4d4d4d4,$d5d5d5d5,$d6d6d6d6,$d7d7d7d7
 dc.l $a0a0a0a0,$a1a1a1a1,$a2a2a2a2,$a3a3a3a3
before ds.b 60
after ds.b 60
skip ds.b 4
adjust ds.b 4
testbit ds.b 4
bad dc.l 0
tdepth dc.l -1
rdepth dc.l -1
wrong dc.w 0
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
