{ String comparisons as truth values: under not, mixed with a boolean in
  and and xor, stored into a boolean (1), in a condition with a boolean.
  exec: expect got : array of integer = 0,1,1,0,1,1 }
program 'boolstrings';
var
  s : string;
  b : boolean;
  got : array[1..6] of integer;
begin
  s := 'abc';
  b := true;
  got[1] := ord(not (s = 'abc'));
  got[2] := ord(not (s = 'abd'));
  got[3] := ord(b and (s = 'abc'));
  got[4] := ord(b xor (s = 'abc'));
  b := s = 'abc';
  got[5] := ord(b);
  if (s = 'abc') and b then got[6] := 1;
end.
