library failed;
{ A failed compilation removes the files it has written: the assembly and
  holding files, the include header and the library definition. }
procedure box;
export;
begin
  var
    x : integer;
end;
end.
