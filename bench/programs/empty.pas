{ Benchmark baseline: the empty program.  Its count is what the start-up
  module and the run-time library's start and end cost on the kv side. }
program 'empty';
begin
end.
