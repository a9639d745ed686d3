{ Variable access: a global word, an integer array indexed from 1 with a
  constant and a computed index, a record's fields (a field that is a
  record, a field that is an array), the prefixes "-" and "^" on a load. }
program 'access';
type
  inner = record
    g : longint;
    h : integer;
  end;
var
  x, y, i : integer;
  a : array[1..10] of integer;
  r : record
    f : inner;
    n : integer;
    arr : array[0..3] of integer;
  end;
  p : pointer;
  l : longint;
begin
  y := x + 1;
  y := a[3];
  y := a[i];
  y := r.n;
  y := r.f.h;
  l := r.f.g;
  y := r.arr[2];
  y := r.arr[i];
  y := -x;
  y := p^ + 0;
end.
