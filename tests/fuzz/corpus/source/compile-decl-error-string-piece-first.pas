program 'error-string-piece-first';
const
  s : string = name + 'x';
begin
end.
