{ Nor has an array (of characters too: it is no string). }
program 'array';
uses hostio;
var
  v : array[1..3] of char;
begin
  write(v);
end.
