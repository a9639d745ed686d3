program 'error-data-too-large';
var
  a : array[1..20000] of integer;
  b : array[1..20000] of integer;
begin
  a[1] := b[1];
end.
