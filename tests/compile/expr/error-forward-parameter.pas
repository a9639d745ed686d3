{ A forward header has no body: its parameter names belong to no frame
  until the routine's own header comes again, and the main program that
  follows does not find them. }
program 'fwdpar';
var
  x : integer;
function later(n : integer) : integer; forward;
begin
  x := n;
end.
