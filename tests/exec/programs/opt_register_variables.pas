{ Variables kept in data registers where nothing calls: the locals of
  routines that call nothing, and the globals and locals of loops without
  a call, stored back after the loop's exit.  Each result is read after
  the code that kept it in a register:
  - leaf functions with byte, word and longint locals and the function's
    result, one called inside an expression whose other groups the caller
    keeps in data registers (the callee saves the registers it now writes);
  - a for loop's variable read after the loop (its final value), a while
    loop left by break, a repeat loop, nested loops, a loop whose limit
    variable the body changes;
  - byte, word and longint globals of one loop, and a char counter;
  - a routine with a var parameter and a pointer access in its loop
    (nothing promoted there, still right), and one with a local array;
  - a loop inside a case branch, whose selector stays in a register;
  - a loop in a routine stepping a global the caller reads, and one over
    a routine's locals read after a call that follows the loop;
  - a loop in a try statement that a division by zero leaves halfway:
    the handler sees the values stored so far.
  exec: expect leafsum : longint = 5075
  exec: expect inexpr : integer = 1306
  exec: expect forlast : integer = 11
  exec: expect brk : integer = 7
  exec: expect brkcount : integer = 28
  exec: expect rep : integer = 64
  exec: expect nested : longint = 475
  exec: expect nestedj : integer = 5
  exec: expect limit : integer = 21
  exec: expect limitcount : integer = 6
  exec: expect bsum : byte = 210
  exec: expect wsum : word = 65000
  exec: expect lsum : longint = 1000050
  exec: expect letters : char = 'J'
  exec: expect lettercount : integer = 10
  exec: expect varsum : integer = 45
  exec: expect ptrsum : longint = 33
  exec: expect cell : longint = 33
  exec: expect arrsum : integer = 285
  exec: expect casesum : integer = 1012
  exec: expect stepped : integer = 80
  exec: expect after : integer = 216
  exec: expect caught : integer = 1
  exec: expect tried : integer = 4
  exec: expect triedsum : integer = 10 }
program 'regvars';
var
  leafsum : longint;
  inexpr, forlast, brk, brkcount, rep, nestedj, limit, limitcount : integer;
  nested, lsum : longint;
  bsum : byte;
  wsum, ws : word;
  bi : byte;
  letters : char;
  lettercount, varsum, arrsum, casesum, stepped : integer;
  after, caught, tried, triedsum, zero, k, i, j, n : integer;
  cell, ptrsum : longint;
  p : pointer;

{ Locals of every size and the result, all in registers. }
function leaf(n : integer) : longint;
var
  i : integer;
  b : byte;
  s : longint;
begin
  s := 5000;
  b := 0;
  for i := 1 to n do
  begin
    s := s + i;
    b := b + 2;
  end;
  leaf := s + b;
end;

{ Called in the middle of an expression. }
function twice(x : integer) : integer;
var
  t, u : integer;
begin
  t := x;
  u := t + t;
  twice := u;
end;

procedure sumvar(var total : integer; count : integer);
var
  i : integer;
begin
  for i := 0 to count do
    total := total + i;
end;

procedure sumptr(q : pointer);
var
  i : integer;
begin
  for i := 1 to 3 do
  begin
    q^ := q^ + i + 9;
    ptrsum := ptrsum + 0;
  end;
  ptrsum := ptrsum + q^;
end;

function squares : integer;
var
  a : array[0..9] of integer;
  i, s : integer;
begin
  for i := 0 to 9 do
    a[i] := i * i;
  s := 0;
  for i := 0 to 9 do
    s := s + a[i];
  squares := s;
end;

procedure stepglobal;
var
  i : integer;
begin
  for i := 1 to 10 do
    stepped := stepped + 4;
end;

{ A loop over locals in a routine that calls after it: the locals are
  stored back after the loop and read after the call. }
function aftercall(n : integer) : integer;
var
  i, s : integer;
begin
  s := 0;
  for i := 1 to n do
    s := s + i;
  stepglobal;
  aftercall := s * 10 + i;
end;

begin
  leafsum := leaf(10);
  k := 100;
  inexpr := (k * 3 + 1) + twice(k * 5) + (k - 95);

  for forlast := 1 to 10 do
    limit := 0;
  forlast := forlast + 1;

  brk := 0;
  brkcount := 0;
  while brk < 100 do
  begin
    brk := brk + 1;
    brkcount := brkcount + brk;
    if brk = 7 then break;
  end;

  rep := 1;
  repeat
    rep := rep * 2;
  until rep > 50;

  nested := 0;
  for i := 1 to 10 do
    for nestedj := 1 to 5 do
      nested := nested + i + nestedj + 1;

  limit := 10;
  limitcount := 0;
  i := 1;
  while i <= limit do
  begin
    limitcount := limitcount + 1;
    if i = 5 then limit := 21;
    i := i + 4;
  end;
  { limit stays 21, i ran 1, 5, 9, 13, 17, 21 }

  bsum := 0;
  wsum := 60000;
  lsum := 1000000;
  ws := 250;
  for bi := 1 to 20 do
  begin
    bsum := bsum + bi;
    wsum := wsum + ws;
    lsum := lsum + 2;
  end;
  wsum := wsum + 0;
  lsum := lsum + 10;

  letters := 'A';
  lettercount := 1;
  while letters < 'J' do
  begin
    letters := succ(letters);
    lettercount := lettercount + 1;
  end;

  varsum := 0;
  sumvar(varsum, 9);
  cell := 0;
  ptrsum := 0;
  p := @cell;
  sumptr(p);
  arrsum := squares;

  casesum := 0;
  for k := 1 to 2 do
    case k of
      1: for i := 1 to 10 do casesum := casesum + i;
      2: begin
           for j := 1 to 3 do casesum := casesum + 300 + k;
           casesum := casesum + k;
         end;
    end;
  { 55 + 3 * 302 + 2 = 963; k ends at 2 }
  casesum := casesum + 49;

  stepped := 0;
  stepglobal;
  after := aftercall(6);

  caught := 0;
  zero := 0;
  tried := 0;
  triedsum := 0;
  try
    for n := 1 to 10 do
    begin
      tried := tried + 1;
      triedsum := triedsum + n;
      if n = 4 then k := 5 div zero;
    end;
  else
    caught := 1;
end.
