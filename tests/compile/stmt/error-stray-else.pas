{ An else that belongs to no if or try. }
program 'elses';
begin
  halt;
  else
    halt;
end.
