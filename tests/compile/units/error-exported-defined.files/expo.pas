unit 'expo';
interface
function helper(x : integer) : integer;
implementation
function helper(x : integer) : integer;
begin
  helper := x + 1;
end;
end.
