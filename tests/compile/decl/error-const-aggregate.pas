program 'aggregate';
const
  table : array[1..3] of integer = (1,2,3);
begin
end.
