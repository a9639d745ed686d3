{ An empty argument between commas. }
program 'empty';
uses hostio;
begin
  writeln(1, , 2);
end.
