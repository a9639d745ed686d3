{ A unit whose routines take arguments: a procedure that adds to a
  variable of the unit, a function of two integers, a string function
  that uses string literals, and a routine that only the unit's own
  routines call (private to its implementation part). }
unit 'textual';

interface

var
  sum : integer;

procedure add(n : integer);
function mul(a, b : integer) : integer;
function bracket(t : string) : string;
function label(n : integer) : string;

implementation

function twice(n : integer) : integer;
begin
  twice := n + n;
end;

procedure add(n : integer);
begin
  sum := sum + twice(n);
end;

function mul(a, b : integer) : integer;
begin
  mul := a * b;
end;

function bracket(t : string) : string;
begin
  bracket := '<' + t + '>';
end;

function label(n : integer) : string;
begin
  if n > 0 then
    label := 'plus'
  else
    label := 'minus';
end;

begin
  sum := 1;
end.
