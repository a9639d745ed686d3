program 'division';
const
  limit = 10;
  step : longint = 100 div (limit-10);
begin
end.
