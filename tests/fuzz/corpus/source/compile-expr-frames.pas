{ Addressing in a routine's frame: value parameters and locals at their
  offsets from a5 (a char argument in its word's low byte), a var
  parameter through an address register loaded from its slot, elements of
  local and var-parameter arrays at run-time offsets, a typed constant of
  the routine at its global label. }
program 'frames';
type
  row = array[1..4] of integer;
var
  g : integer;

procedure p(n : integer; c : char; var v : integer; var t : row);
const
  step : integer = 3;
var
  loc : integer;
  buf : array[0..3] of integer;
begin
  loc := n + c;
  v := loc;
  buf[n] := v;
  t[n] := buf[2] + step;
  g := t[2];
end;

begin
end.
