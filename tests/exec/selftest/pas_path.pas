{ The harness's .pas path: kv (here a stand-in) runs in a scratch directory
  with the option string of the test, its .ASM output is found whatever
  the case of its name, translated, assembled, linked and run. }
{ exec: options -2 }
{ exec: expect opt : string = '-2' }
{ exec: expect _comment : string = 'Kestrovanta program' }
program 'x';
begin
end.
{asm}  include "tios.h"
{asm}  xdef _main
{asm}_main:
{asm}  move.w #1000,d0
{asm}  lea __pascal_end_of_program(PC),a5
{asm}  lea __pascal_function_result(PC),a4
{asm}  jsr deridu::register_pascal_program
{asm}  move.l a7,-(a6)
{asm}  lea _comment(PC),a4
{asm}__pascal_end_of_program:
{asm}  jsr deridu::handle_exceptions
{asm}  move.l (a6),a7
{asm}  rts
{asm}_comment dc.b "Kestrovanta program",0
{asm}opt dc.b "@OPTIONS@",0
{asm}__pascal_function_result dc.l 0
{asm} END
