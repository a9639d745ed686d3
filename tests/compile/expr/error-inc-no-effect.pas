{ inc without a variable. }
program 'error-inc-no-effect';
var
  x : integer;
begin
  inc();
end.
