{ A routine of the program named like a routine that a used unit
  exports is defined twice (only a unit's private routines may share a
  program's names). }
program 'exported';
uses expo;
function helper(x : integer) : integer;
begin
  helper := x;
end;
begin
end.
