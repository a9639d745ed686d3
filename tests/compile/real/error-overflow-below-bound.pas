{ The bound of positive constants is twice that of negative ones: 3E-20 is
  below it, while -3E-20 converts. }
program 'error-overflow-below-bound';
var
  r : real;
begin
  r := 3E-20;
end.
