{ A program that calls the routines of an assembly library through its
  library definition: the arguments arrive in the registers its bodies
  bind, by parameter name, whatever the order of the bindings.
  exec: unit regs.pas
  exec: module regs.asm
  exec: expect s : integer = 6
  exec: expect d : integer = 7
  exec: expect e : integer = -7 }
program 'uregs';
uses regs;
var
  s, d, e : integer;
begin
  s := regs::sum3(1, 2, 3);
  d := regs::diff(10, 3);
  e := regs::diff(3, 10);
end.
