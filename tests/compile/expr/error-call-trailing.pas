{ Text after the closing bracket of a call. }
program 'trailing';
procedure p(n : integer);
begin
end;
begin
  p(1) p(2);
end.
