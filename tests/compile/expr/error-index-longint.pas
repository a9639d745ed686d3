{ A longint index is a narrowing to the index's 16 bits: refused as in an
  integer expression, although the target is a longint. }
program 'error-index-longint';
var
  l, v : longint;
  t : array[0..3] of longint;
begin
  v := t[l];
end.
