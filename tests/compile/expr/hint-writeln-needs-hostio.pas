{ The first line a Pascal programmer writes: without uses hostio its
  "Unknown procedure" says where write and writeln come from. }
program 'hello';
begin
  writeln('Hello');
end.
