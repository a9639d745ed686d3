{ The ordinal built-ins as values: ord of a char is the char loaded as the
  expression loads it, ord, chr and sqr of constants and the boolean words
  are constants; a comparison stored into a boolean is made 1 (neg), a
  boolean meeting a comparison too, not of a boolean is eor #1. }
program 'ordinal';
var
  i : integer;
  c : char;
  b : boolean;
begin
  i := ord(c);
  i := c;
  c := chr(65);
  i := ord('A') + sqr(3);
  b := true;
  b := i > 0;
  b := b and (i > 0);
  b := not b;
end.
