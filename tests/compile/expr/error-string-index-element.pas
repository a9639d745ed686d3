{ A character of an element of an array of string[6]: the element's
  declared size bounds it. }
program 'indexelement';
var
  a : array[1..3] of string[6];
  c : char;
begin
  c := a[2][7];
end.
