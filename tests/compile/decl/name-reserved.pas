{ A name the assembler reads as a register is refused at its declaration. }
program 'n';
var
  x : integer;
  sp : integer;
begin
end.
