{ A record field of string[6], in a variable of the record type. }
program 'indexfield';
type
  item = record
    n : integer;
    t : string[6];
  end;
var
  r : item;
  c : char;
begin
  c := r.t[7];
end.
