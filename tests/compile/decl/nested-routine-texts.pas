{ The enclosing routine's header texts come back after a nested routine:
  the interrupt routine's entry and return keep the supervisor state's
  lines, which the nested routine, an ordinal one, does not get; the
  nested routine's exit label ends the nested routine. }
program 'nested-routine-texts';
var
  g : integer;
procedure outer;
interrupt;
var
  k : integer;
  procedure inner(n : integer);
  begin
    if n > 2 then exit;
    k := n;
  end;
begin
  inner(1);
  g := k;
end;
begin
  outer;
end.
