{ continue needs a loop: a case is none. }
program 'jumps';
begin
  case 1 of
    1: continue;
  end;
end.
