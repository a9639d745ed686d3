{ Value and var parameters of every type, functions returning every
  integer type, nested calls in arguments, registers busy around calls.
  exec: expect vb : byte = 201
  exec: expect vi : integer = -1234
  exec: expect vw : word = 40000
  exec: expect vl : longint = -100000
  exec: expect vd : dword = 3000000000
  exec: expect vs : shortint = -7
  exec: expect vc : char = 'Q'
  exec: expect vp : pointer = $12345678
  exec: expect rb : byte = 200
  exec: expect ri : integer = -1235
  exec: expect rl : longint = -99999
  exec: expect rs : shortint = -8
  exec: expect rc : char = 'R'
  exec: expect rd : dword = 3000000001
  exec: expect rw : word = 40001
  exec: expect rp : pointer = $12345679
  exec: expect mixed : longint = 70
  exec: expect nested : integer = 24
  exec: expect busy : integer = 95
  exec: expect widened : integer = -8 }
program 'calls_values';
var
  vb, rb : byte;
  vi, ri : integer;
  vw, rw : word;
  vl, rl : longint;
  vd, rd : dword;
  vs, rs : shortint;
  vc, rc : char;
  vp, rp : pointer;
  mixed : longint;
  nested, busy : integer;
  widened : integer;
  a, b, c : integer;

procedure setall(pb : byte; pi : integer; pw : word; pl : longint; pd : dword;
                 ps : shortint; qc : char; qp : pointer);
begin
  vb := pb;
  vi := pi;
  vw := pw;
  vl := pl;
  vd := pd;
  vs := ps;
  vc := qc;
  vp := qp;
end;

procedure bumpall(var pb : byte; var pi : integer; var pw : word; var pl : longint;
                  var pd : dword; var ps : shortint; var qc : char; var qp : pointer);
begin
  pb := pb - 1;
  pi := pi - 1;
  pw := pw + 1;
  pl := pl + 1;
  pd := pd + 1;
  ps := ps - 1;
  qc := qc + 1;
  qp := qp + 1;
end;

function fb(x : byte) : byte;
begin
  fb := x;
end;
function fi(x : integer) : integer;
begin
  fi := x;
end;
function fl(x : longint) : longint;
begin
  fl := x;
end;
function fs(x : shortint) : shortint;
begin
  fs := x;
end;
function fc(x : char) : char;
begin
  fc := x;
end;
function fd(x : dword) : dword;
begin
  fd := x;
end;
function fw(x : word) : word;
begin
  fw := x;
end;
function fp(x : pointer) : pointer;
begin
  fp := x;
end;

function add3(x : integer; y : longint; z : integer) : longint;
begin
  add3 := x + y + z;
end;

function twice(n : integer) : integer;
begin
  twice := n * 2;
end;

begin
  setall(201, -1234, 40000, -100000, 3000000000, -7, 81, $12345678);
  rb := vb;
  ri := vi;
  rw := vw;
  rl := vl;
  rd := vd;
  rs := vs;
  rc := vc;
  rp := vp;
  bumpall(rb, ri, rw, rl, rd, rs, rc, rp);
  rb := fb(rb);
  ri := fi(ri);
  rl := fl(rl);
  rs := fs(rs);
  rc := fc(rc);
  rd := fd(rd);
  rw := fw(rw);
  rp := fp(rp);
  { a constant for a longint parameter is pushed as a long }
  mixed := add3(10, 50, 10);
  { calls inside arguments, at any depth }
  nested := twice(twice(fi(3)) + (twice(1) + 1) * 2) + fi(twice(0));
  a := 3;
  b := 5;
  c := 7;
  { registers busy while the calls run }
  busy := (a + 1) * twice(b) + (c + 2) * fi(c - 1) + (a * b - twice(c)) * 1 + 0;
  widened := fs(-8);
end.
