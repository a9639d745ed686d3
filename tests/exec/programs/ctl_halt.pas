{ halt inside nested loops ends the program at once, also from inside try
  blocks, with the status of a normal end.
  exec: expect count : integer = 23
  exec: expect after : integer = 0 }
program 'halts';
var
  i, j, k, count, after : integer;
begin
  count := 0;
  after := 0;
  for i := 1 to 10 do
    while 1 = 1 do
    begin
      repeat
        try
        begin
          count := count + 1;
          for k := 1 to 100 do
            if count = 23 then
              halt
            else
              break;
        end
        else
          after := after + 1;
      until count mod 4 = 0;
      break;
    end;
  after := 1;
end.
