{ A string opened on the second line of a three-line statement is never
  closed: the error names the line and column of its opening quote, not
  the last line of the source, which the string swallowed. }
program 'error-multiline-string';
var
  s : string;
begin
  s := 'abc' +
    'def +
    s;
end.
