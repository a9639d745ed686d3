{ A procedure called inside an expression has no result; the message
  names it as stored. }
program 'noresult';
var
  y : integer;
procedure p(n : integer);
begin
end;
begin
  y := p(2);
end.
