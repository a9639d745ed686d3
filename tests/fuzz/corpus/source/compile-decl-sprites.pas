program 'sprites';
{ Sprite data lies in SPRITES under the compiler directory; external data
  anywhere.  An odd file length gets a padding byte. }
const
  title : sprites = 'title';
  level : external = 'level.bin';
var
  after : integer;
begin
end.
