{ Decimals belong to numbers: a string with them is an error. }
program 'decimals';
uses hostio;
var
  s : string;
begin
  writeln(s:8:2);
end.
