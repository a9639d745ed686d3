{ The expression core: constant folding, the operators of one level
  applied left to right, comparisons as full words, immediate left
  operands brought into a register, mod through pascal_mod. }
program 'core';
var
  x, y, a, b, c : integer;
begin
  x := 2+3*4;
  x := 10 div 3 - 7/2;
  x := 1 shl 4 or 7 and 12 xor 3 mod 2;
  x := x-y;
  x := x-1;
  x := x>=5;
  x := a-b+c;
  x := a-b-c;
  x := a/b*c;
  x := -a-b;
  x := ((a+b));
  x := x*(y);
  x := x mod 3;
  x := 5-x;
  x := 3<x;
  x := 100 div x;
  x := 1 shl y;
  x := y shl 10;
end.
