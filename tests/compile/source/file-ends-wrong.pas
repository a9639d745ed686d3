program 'short';
begin
  (* a comment that is never closed
  y := 2;
