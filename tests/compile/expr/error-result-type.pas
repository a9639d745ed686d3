{ A longint function result for an integer target. }
program 'resulttype';
var
  x : integer;
function f : longint;
begin
end;
begin
  x := f();
end.
