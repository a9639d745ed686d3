{ args: --quiet quiet-error }
{ --quiet: the error line on standard error is all a failing run writes. }
program 'quiet';
begin
  nothing;
end.
