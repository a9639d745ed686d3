{ s[0] is no length (strings are zero-terminated): a constant index
  below 1 is an error. }
program 'indexzero';
var
  s : string[9];
  c : char;
begin
  c := s[0];
end.
