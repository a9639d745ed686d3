{ The declared size bounds a constant index, not the storage: a string[6]
  takes 8 bytes (7 characters would fit), s[7] is an error. }
program 'indexdeclared';
var
  s : string[6];
  c : char;
begin
  c := s[7];
end.
