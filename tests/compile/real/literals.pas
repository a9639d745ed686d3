{ Real literals become fast floating point words, truncated to 24 bits:
  every worked value of the conversion, the bounds of the range (inside
  it), integers and a bit pattern stored into a real as they are, and
  typed constants converted the same way. }
program 'literals';
const
  tenth : real = 0.1;
  smallest : real = -3E-20;
var
  r : real;
begin
  r := 1.0;
  r := -1.0;
  r := 3.0;
  r := 10.0;
  r := 0.5;
  r := 0.25;
  r := 0.1;
  r := 0;
  r := 0.75;
  r := -0.75;
  r := 2.5;
  r := 100;
  r := 1E-19;
  r := 9.2233717E+18;
  r := -3E-20;
  r := 5.4210107E-20;
  r := 9.22337177E+18;
  r := -2.71050535E-20;
  r := -9.22337177E+18;
  r := 1;
  r := 2;
  r := $80000041;
  r := 1e-5;
  r := 2.5e+3;
  r := 1.5 * 2.0 + 1e-3;
end.
