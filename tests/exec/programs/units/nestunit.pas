{ A unit whose routines hold nested routines: an exported one and a
  private one with a nested helper each (the same name twice). }
unit 'nestunit';
interface
function scaled(n : integer) : integer;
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
begin
end.
