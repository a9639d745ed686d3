{ A target that no list knows: error 1. }
program 'error-unknown-target';
var
  x : integer;
begin
  nosuch := x;
end.
