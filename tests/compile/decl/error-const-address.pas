program 'address';
var
  buffer : integer;
const
  where : pointer = @buffer;
begin
end.
