program 'unclosed';
var
  r : record
    x : integer;
