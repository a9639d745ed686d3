{ Without the optimizer (-0, which the runner gives every .expect) every
  routine saves every register; with it (saved-registers.pas) a routine
  saves the registers its body writes. }
program 'saved';
var
  g : integer;
procedure bump(n : integer);
begin
  g := g + n * 3;
end;
procedure viaasm;
begin
  asm
    nop
  end;
end;
procedure guarded;
begin
  try
    g := 100 div g;
  else
    g := 1;
end;
begin
  bump(2);
  viaasm;
  guarded;
end.
