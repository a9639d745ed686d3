{ A comparison operator that is none: «=<». }
program 'stringop';
var
  s : string;
  x : integer;
begin
  x := s =< 'a';
end.
