program 'range';
const
  small : shortint = -100;
  big : integer = 70000;
begin
end.
