{ A library for the kv-run tests whose source lies neither beside the
  program nor along the unit path: kv-run takes it from where its library
  definition says it was compiled from. }
library keeper;
var
  total : longint;

function add(x : longint) : longint;
export;
begin
  total := total + x;
  add := total;
end;

end.
