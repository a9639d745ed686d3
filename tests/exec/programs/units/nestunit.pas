{ A unit whose routines hold nested routines: an exported one and a
  private one with a nested helper each (the same name twice), and one
  whose nested routine's name with its parent's has the 40 characters that
  a unit file keeps. }
unit 'nestunit';
interface
function scaled(n : integer) : integer;
function outer_name_of_thirty_chars_xy(n : integer) : integer;
implementation
function inside(k : integer) : integer;
var
  acc : integer;
  procedure helper;
  begin
    acc := acc + k;
  end;
begin
  acc := 0;
  helper;
  helper;
  inside := acc;
end;

function scaled(n : integer) : integer;
var
  factor : integer;
  function helper(x : integer) : integer;
  begin
    helper := x * factor + inside(n);
  end;
begin
  factor := 3;
  scaled := helper(n);
end;
function outer_name_of_thirty_chars_xy(n : integer) : integer;
  function helper1234(x : integer) : integer;
  begin
    helper1234 := x + n;
  end;
begin
  outer_name_of_thirty_chars_xy := helper1234(1);
end;

begin
end.
