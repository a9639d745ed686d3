program 'error-code-too-large';
{ A loop whose body is over 32 KB of code (a block of space in an asm
  section stands for it): its branches reach 32 KB only, so kv stops at
  the loop's end instead of writing code the assembler rejects. }
var
  x : integer;
begin
  x := 0;
  while x < 1 do
  begin
    x := x + 1;
    asm
      ds.b 32760
    end;
  end;
end.
