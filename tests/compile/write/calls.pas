{ Each argument of write and writeln goes to the hostio routine of its
  type, a field width and decimals as its further arguments; a boolean
  chooses between the words TRUE and FALSE; readln passes the characters
  its string holds; writeln alone is the line break. }
program 'calls';
uses hostio;
var
  n : integer;
  l : longint;
  c : char;
  s : string[8];
  r : real;
  b : boolean;
begin
  write(n, l, c, s, r, 'ab');
  write(n:4, r:6:2);
  writeln(b);
  readln(s);
  writeln;
end.
