program 'error-data-near-too-large';
var
  a : array[1..10000] of integer;
  b : array[1..10000] of integer;
  c : array[1..10000] of integer;
begin
  a[1] := c[1];
end.
