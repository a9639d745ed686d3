{ readln and write, in any letter case, get the hint too. }
program 'read';
var s : string;
begin
  ReadLn(s);
end.
