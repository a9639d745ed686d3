{ args: extra-argument -1 more }
program 'extra';
begin
end.
