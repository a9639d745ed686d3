{ The unit mathu of project one: scaled(k) is 10 * k + 1. }
unit 'mathu';
interface
function scaled(k : integer) : integer;
implementation
function scaled(k : integer) : integer;
begin
  scaled := 10 * k + 1;
end;
end.
