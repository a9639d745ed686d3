{ A nested routine runs only inside its enclosing routine's frame: a
  library cannot export it. }
library nestexport;
procedure outer;
  procedure inner;
  export;
  begin
  end;
begin
  inner;
end;
end.
