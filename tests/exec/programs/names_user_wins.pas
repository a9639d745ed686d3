{ The built-in words give way to the user's declarations: variables named
  true and odd, a function named abs (called with and without brackets),
  a procedure named upcase, a constant named false; the built-ins of the
  other names still work beside them.
  exec: expect true : integer = 7
  exec: expect odd : integer = 3
  exec: expect got : array of integer = 8,100,4,2,0,1 }
program 'userwins';
const
  false = 2;
var
  true, odd : integer;
  got : array[1..6] of integer;
  c : char;

function abs(v : integer) : integer;
begin
  abs := 100;
end;

procedure upcase(var ch : char);
begin
  ch := 'U';
end;

begin
  true := 7;
  odd := 3;
  got[1] := true + 1;
  got[2] := abs(-5);
  got[3] := odd + 1;
  got[4] := false;
  c := 'a';
  upcase(c);
  if c = 'U' then got[5] := sqr(0);
  got[6] := ord(c > 'T');
end.
