{ kv refuses the program: kv's messages are shown on standard error, no
  program runs, and kv-run's exit status is 1.
  run: status 1
  run: stderr error: }
program 'broken';
begin
  undeclared := 1;
end.
