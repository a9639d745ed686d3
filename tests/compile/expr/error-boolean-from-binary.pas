{ A binary literal is an integer, %1 as much as %01 or 1: no boolean. }
program 'p';
var
  b : boolean;
begin
  b := %1;
end.
