{ An exception outside every try ends the program with its code, also
  after a try that has ended and one that a break has left.
  exec: status exception 1
  exec: expect reached : integer = 3 }
program 'uncaught';
var
  a, b, i, reached : integer;
begin
  b := 0;
  try
    reached := 1;
  else
    reached := 100;
  while 1 = 1 do
    try
    begin
      reached := reached + 2;
      break;
    end
    else
      reached := reached + 100;
  a := a mod b;
  reached := reached + 1000;
end.
