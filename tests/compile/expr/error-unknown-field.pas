{ A field the record does not have: error 23. }
program 'error-unknown-field';
var
  x : integer;
  r : record
    a : integer;
  end;
begin
  x := r.b;
end.
