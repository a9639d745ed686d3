{ The library definition of the assembly library regs (regs.asm): each
  routine's body binds its parameters to the registers the routine takes
  them in. }
unit 'regs';

librarydefinition

function sum3(a, b, c : integer) : integer;
begin
d0 := a;
d1 := b;
d2 := c;
end;

{ The registers in another order than the parameters. }
function diff(a, b : integer) : integer;
begin
d1 := a;
d0 := b;
end;

end.
