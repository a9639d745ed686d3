{ A constant expression whose value 32 bits cannot hold is out of range,
  also through the name of an untyped constant (65536*65536 would be 0). }
program 'error-constant-overflow';
const
  big = 65536*65536;
var
  l : longint;
begin
  l := l + big;
end.
