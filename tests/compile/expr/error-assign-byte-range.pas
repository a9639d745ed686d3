{ A byte holds 0 to 255 (in a word): a constant past that is out of range
  when it is assigned. }
program 'error-assign-byte-range';
var
  b : byte;
begin
  b := 255;
  b := 256;
end.
