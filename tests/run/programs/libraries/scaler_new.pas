{ The library scaler.pas changed since kv compiled it: scale takes and
  gives a longint, and triples. }
library scaler;

function scale(x : longint) : longint;
export;
begin
  scale := x * 3;
end;

end.
