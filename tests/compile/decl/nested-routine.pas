{ A routine declared inside another routine's declaration part: its label
  holds its parent's name; the static link, pushed after the arguments,
  lies at the top of its frame, above its locals; the parent's locals and
  parameters are reached through it, at offsets from the top of the
  parent's frame, which stay right although the parent declares a local
  after the nested routine. }
program 'nested-routine';
procedure outer(n : integer);
var
  k : integer;
  procedure inner(m : integer);
  var
    j : integer;
  begin
    j := m;
    k := n + j;
  end;
var
  late : longint;
begin
  late := 1;
  inner(k);
end;
begin
  outer(3);
end.
