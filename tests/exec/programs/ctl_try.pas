{ try ... else: a mod by zero and a long division by zero caught by their
  handlers; a nested try whose inner handler catches, then an exception
  after the inner try that reaches the outer handler; an exception in an
  else part that reaches the next handler out; a break out of a try block
  inside a loop, after which a second exception must reach the outer
  handler and not the try that the break left; continue and exit out of
  try blocks likewise.
  exec: expect caughtMod : integer = 1
  exec: expect caughtDiv : integer = 1
  exec: expect notRun : integer = 0
  exec: expect nested : integer = 123
  exec: expect inElse : integer = 12
  exec: expect afterBreak : integer = 21
  exec: expect afterContinue : integer = 5
  exec: expect afterExit : integer = 31
  exec: expect normal : integer = 2 }
program 'tries';
var
  a, b, caughtMod, caughtDiv, notRun, nested, inElse : integer;
  afterBreak, afterContinue, afterExit, normal, i : integer;
  la, lb, lc : longint;

procedure leave;
begin
  try
    exit;
  else
    afterExit := afterExit + 100;
end;

begin
  a := 7;
  b := 0;
  notRun := 0;
  try
  begin
    a := a mod b;
    notRun := 1;
  end
  else
    caughtMod := 1;

  la := 100000;
  lb := 0;
  try
  begin
    lc := la div lb;
    notRun := notRun + 1;
  end
  else
    caughtDiv := 1;

  nested := 0;
  try
  begin
    try
      a := a div b;
    else
      nested := nested + 3;
    nested := nested + 20;
    a := a mod b;
    nested := nested + 1000;
  end
  else
    nested := nested + 100;

  { an exception in an else part goes to the next handler out }
  inElse := 0;
  try
    try
      a := a mod b;
    else
    begin
      inElse := inElse + 2;
      a := a mod b;
      inElse := inElse + 1000;
    end;
  else
    inElse := inElse + 10;

  { break leaves the try inside the loop: the second exception reaches
    the outer handler }
  afterBreak := 0;
  try
  begin
    for i := 1 to 3 do
      try
        break;
      else
        afterBreak := afterBreak + 1000;
    afterBreak := afterBreak + 1;
    a := a mod b;
    afterBreak := afterBreak + 1000;
  end
  else
    afterBreak := afterBreak + 20;

  { continue leaves the try at every pass }
  afterContinue := 0;
  for i := 1 to 40 do
    try
    begin
      afterContinue := afterContinue + 1;
      if i >= 5 then break;
      continue;
    end
    else
      afterContinue := afterContinue + 1000;

  { exit leaves the routine's try }
  afterExit := 0;
  try
  begin
    asm
      bsr _leave
    end;
    afterExit := afterExit + 1;
    a := a mod b;
    afterExit := afterExit + 1000;
  end
  else
    afterExit := afterExit + 30;

  { without an exception the else part is skipped }
  normal := 0;
  try
    normal := normal + 2;
  else
    normal := normal + 1000;
end.
