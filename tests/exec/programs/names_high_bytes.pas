{ Characters above 127 in literals and typed constants, and a variable
  whose name the assembler of the execution tests knows as a condition
  code, compile and hold their values.
  exec: expect cc : integer = 3
  exec: expect z : char = #201
  exec: expect s : string = 'a'#200'b'#255
  exec: expect t : string = #128 }
program 'highbytes';
const
  z : char = #201;
var
  cc : integer;
  s, t : string;
begin
  cc := 3;
  s := 'a' + #200 + 'b' + #255;
  t := #128;
end.
