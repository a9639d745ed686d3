{ optimize }
{ With the optimizer a routine saves the registers its body writes, and
  restores them; one with an asm section (its register use is the
  programmer's) or with a try statement (the run-time library finds the
  return address above every register saved) saves every register. }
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
