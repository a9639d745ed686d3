{ A unit file keeps 40 characters of a routine's name, by which the
  linking finds the body: a nested routine whose name with its parent's
  is longer is refused (the 40 of outer_name_of_thirty_chars_xy.helper1234
  link). }
unit 'error-nested-unit-name';
interface
function outer_name_of_thirty_chars_xy(n : integer) : integer;
implementation
function outer_name_of_thirty_chars_xy(n : integer) : integer;
  function helper12345(x : integer) : integer;
  begin
    helper12345 := x + n;
  end;
begin
  outer_name_of_thirty_chars_xy := helper12345(1);
end;
begin
end.
