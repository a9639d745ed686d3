program 'sprites';
const
  title : sprites = 'nothere';
begin
end.
