unit 'shapes';
interface
function area(w, h : integer) : integer;
function perimeter(w, h : integer) : integer;
implementation
function twice(n : integer) : integer;
begin
  twice := n + n;
end;
function area(w, h : integer) : integer;
begin
  area := w * h;
end;
function perimeter(w, h : integer) : integer;
begin
  perimeter := twice(w) + twice(h);
end;
end.
