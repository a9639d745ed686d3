{ A string function result is no value of an integer expression. }
program 'stringvalue';
var
  x : integer;
function f : string;
begin
end;
begin
  x := f() + 1;
end.
