program 'real';
const
  count : integer = 2.5;
begin
end.
