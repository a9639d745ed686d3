program 'short';
begin
  x := 1;
  (* a comment that is never closed
  y := 2;
