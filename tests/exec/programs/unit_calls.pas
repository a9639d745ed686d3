{ A program that calls the routines of a unit with arguments: their code,
  and the private routine that one of them calls, is linked into the
  program; the unit's string literals are defined in its data section.
  exec: unit textual.pas
  exec: expect s : integer = 15
  exec: expect m : integer = 42
  exec: expect b : string = '<ab>'
  exec: expect l1 : string = 'plus'
  exec: expect l2 : string = 'minus' }
program 'ucalls';
uses textual;
var
  s, m : integer;
  b, l1, l2 : string;
begin
  add(3);
  add(4);
  s := sum;
  m := mul(6, 7);
  b := bracket('ab');
  l1 := label(1);
  l2 := label(-1);
end.
