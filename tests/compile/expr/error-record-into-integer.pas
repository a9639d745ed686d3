{ A record where an integer is assigned: the message names both types. }
program 'error-record-into-integer';
var
  x : integer;
  r : record
    a : integer;
  end;
begin
  x := r;
end.
