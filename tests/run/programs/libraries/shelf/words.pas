{ A second library for the kv-run tests, found along the unit path: string
  results built from its own calls, and a char result. }
library words;

function twice(s : string) : string;
export;
begin
  twice := s + s;
end;

function framed(s : string; c : char) : string;
export;
begin
  framed := c + twice(s) + c;
end;

function first(s : string) : char;
export;
begin
  first := s[1];
end;

end.
