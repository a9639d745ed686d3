{ The global _p and the procedure p would both be the label _p. }
program 'n';
var
  _p : integer;

procedure p;
begin
end;

begin
end.
