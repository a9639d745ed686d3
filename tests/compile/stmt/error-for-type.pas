{ A for loop counts through an integer type: a real or a string is none. }
program 'fors';
var
  s : string;
begin
  for s := 1 to 10 do
    halt;
end.
