unit 'u';
var
  x : integer;
