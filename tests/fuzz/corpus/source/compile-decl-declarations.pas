program 'Decl "test"';
{ Three names in one declaration, arrays, strings, typed constants, a
  record type used by two variables; the data section keeps every datum
  at an even address. }
type
  point = record
    x, y : integer;
    tag : char;
  end;
  name = string[9];
const
  limit = 10;
  greeting : string = 'Hello' + #13 + 'world';
  answer : integer = 42;
  big : longint = 100000;
  letter : char = 65;
var
  a, b, c : integer;
  grid : array[1..10, 0..4] of integer;
  small : array[-2..2] of char;
  bytes : array[-2..2] of byte;
  row : array[1..limit] of longint;
  s : string;
  t : string[9];
  n : name;
  p, q : point;
  total : integer;
  flag : shortint;
begin
end.
