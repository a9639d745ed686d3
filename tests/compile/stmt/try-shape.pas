{ try: the handler's address in a3 for EnableTry, the try block, a branch
  over the else part, the else part, DisableTry where both meet. }
program 'tries';
begin
  try
    asm nop end;
  else
    asm moveq #1,d0 end;
end.
