{ A function whose result is no string as a string operand. }
program 'nostringf';
var
  s : string;
function f : integer;
begin
end;
begin
  s := f();
end.
