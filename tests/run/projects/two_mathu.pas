{ The unit mathu of project two: scaled(k) is 10 * k + 2. }
unit 'mathu';
interface
function scaled(k : integer) : integer;
implementation
function scaled(k : integer) : integer;
begin
  scaled := 10 * k + 2;
end;
end.
