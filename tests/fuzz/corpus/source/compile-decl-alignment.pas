program 'odds';
{ Word slots: frames, parameter blocks and records keep every word and
  long at an even offset and have even sizes, so a5 and a6 stay even.
  The title's datum is odd and gets a padding byte; every global starts
  at an even address. }
type
  item = record
    c : char;
    n : integer;
    l : longint;
  end;
var
  flag : char;
  count : integer;
  items : array[1..3] of item;
  r : record
    c : char;
    n : integer;
  end;
  letters : array[1..3] of char;
  total : longint;
procedure mixed;
var
  c : char;
  i : integer;
  b : shortint;
  l : longint;
begin
end;
function small : shortint;
begin
end;
function next(c : char) : char;
begin
end;
procedure params(c : char; var s : string; b : shortint; n : integer);
begin
end;
begin
end.
