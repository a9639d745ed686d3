; Typed constants of every built-in type (Fargo 1 frame, library calls
; written lib[routine]).  The main program reads each constant through a4
; and stores it into a variable, so both the data and the addressing of
; globals are checked.
; exec: expect k : integer = -1234
; exec: expect w : word = 65535
; exec: expect b : byte = 200
; exec: expect l : longint = -100000
; exec: expect dw : dword = $fedcba98
; exec: expect p : pointer = $00123456
; exec: expect r : real = 1.5
; exec: expect rn : real = -0.1
; exec: expect c : char = 'A'
; exec: expect sh : shortint = -5
; exec: expect m : string = 'Hi'
; exec: expect q : string = 'say "hi"'
; exec: expect ap : string = 'it''s'
; exec: expect xk : integer = -1234
; exec: expect xw : word = 65535
; exec: expect xb : byte = 200
; exec: expect xl : longint = -100000
; exec: expect xdw : dword = $fedcba98
; exec: expect xr : real = 1.5
; exec: expect xc : char = 'A'
; exec: expect xsh : shortint = -5
; exec: expect xs : string = 'say "hi"'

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


  @program _main,_comment
; uses library system
; uses library deridu

;*********************************************************************
;Entrypoint of the program
;*********************************************************************

_main:
; Register the program
  move.w #1000,d0
  lea __pascal_end_of_program(PC),a5
  lea __pascal_function_result(PC),a4
  jsr deridu[register_pascal_program]
  move.l a7,-(a6)
  lea _comment(PC),a4

;*********************************************************************
;Your program starts here
;*********************************************************************

  move.w 0+k-_comment(a4),0+xk-_comment(a4)
  move.w 0+w-_comment(a4),0+xw-_comment(a4)
  move.w 0+b-_comment(a4),0+xb-_comment(a4)
  move.l 0+l-_comment(a4),d0
  move.l d0,0+xl-_comment(a4)
  move.l 0+dw-_comment(a4),0+xdw-_comment(a4)
  move.l 0+r-_comment(a4),0+xr-_comment(a4)
  move.b 0+c-_comment(a4),0+xc-_comment(a4)
  move.b 0+sh-_comment(a4),0+xsh-_comment(a4)

;*********************************************************************
;Stringcopy
;*********************************************************************

  lea 0+xs-_comment(a4),a0
  lea 0+q-_comment(a4),a1
  moveq #30-1,d0
string_move_0001:
  move.b (a1)+,(a0)+
  dbra d0,string_move_0001

;*********************************************************************
;End of this program
;*********************************************************************

__pascal_end_of_program:
  jsr deridu[handle_exceptions]
  move.l (a6),a7
  rts

;*********************************************************************
;Here are all global variables defined
;*********************************************************************

_comment dc.b "Kestrovanta program",0
k dc.w -1234
w dc.w 65535
b dc.w 200
l dc.l -100000
dw dc.l $fedcba98
p dc.l $00123456
r dc.l $c0000041
rn dc.l $cccccdbd
c dc.b "A",0
m dc.b "Hi",0,0
q dc.b "say ",34,"hi",34,"",0,0
ap dc.b "it's",0,0
xk ds.b 2
xw ds.b 2
xb ds.b 2
xl ds.b 4
xdw ds.b 4
xr ds.b 4
sh dc.b -5
xs ds.b 30
xc ds.b 1
xsh ds.b 1
;This variable isn't relocateable, because functions can destroy registers
__pascal_function_result dc.l 0

 END
