{ String statements: a literal becomes the typed constant _apv_1, used
  again for the same literal; a copy of at most size - 1 characters; a
  concatenation through strcat; a comparison through strcmp, its boolean
  in d0, or, while d0 holds a value, in another register with d0 kept on
  the machine stack; a long string copied with a move.w count; a
  concatenation folded into one literal; a string function's result
  copied from its pointer; a string value argument in a slot of its
  parameter's size. }
program 'strings';
var
  s, a, b : string;
  big : string[200];
  x, y : integer;
procedure show(t : string[10]);
begin
end;
function name : string;
begin
end;
begin
  s := 'abc';
  a := 'abc';
  s := a + b;
  x := s = 'abc';
  x := (y + 1) + (s < a);
  big := s;
  s := 'Hello' + #13 + 'x';
  s := name();
  show(s);
  show(a + 'z');
end.
