{ A var string parameter may be given up to its size in characters: a
  shorter string variable cannot stand for it. }
program 'varshort';
var
  name : string[10];
procedure p(var s : string);
begin
  s := 'twenty-nine characters at most';
end;
begin
  p(name);
end.
