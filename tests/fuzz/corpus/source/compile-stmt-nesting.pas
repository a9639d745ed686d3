{ Statements nest to any depth: an else belongs to the nearest if, the
  end of a block that kv opened itself comes after the whole statement it
  holds, and break and continue reach the innermost loop. }
program 'nesting';
begin
  while 1 do
    if 1 then
      if 0 then
        break
      else
        continue;
  repeat
    while 1 do
      break;
    continue
  until 0;
end.
