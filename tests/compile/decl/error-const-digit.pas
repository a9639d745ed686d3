program 'digit';
const
  mask : word = $1g;
begin
end.
