{ Nested routines named like the operand sizes: their labels must not read
  as the short or long absolute address of the enclosing routine.
  exec: expect k : integer = 1111
}
program 'nested_size_names';
var
  k : integer;

procedure outer;
  procedure w;
  begin
    k := k + 1;
  end;
  procedure l;
  begin
    k := k + 10;
  end;
  procedure b;
  begin
    k := k + 100;
  end;
  procedure s;
  begin
    k := k + 1000;
  end;
begin
  w;
  l;
  b;
  s;
end;

begin
  k := 0;
  outer;
end.
