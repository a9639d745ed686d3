{ An index list written as "=4" is an index that lacks the operand before
  its "=", not a byte offset: the element would lie at an odd address. }
program 'e';
var
  a : array[1..10] of integer;
  x : integer;
begin
  x := a[=5];
end.
