{ A library for the kv-run tests, as first compiled: scale takes and
  gives an integer (scaler_new.pas is the same library changed since). }
library scaler;

function scale(x : integer) : integer;
export;
begin
  scale := x * 2;
end;

end.
