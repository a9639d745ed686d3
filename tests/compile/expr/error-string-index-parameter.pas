{ A var parameter of string[6]: its referenced string's declared size. }
program 'indexparameter';
procedure mark(var y : string[6]);
begin
  y[7] := 'V';
end;
begin
end.
