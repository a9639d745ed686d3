program 'error-function-type';
function f(x : integer) : point;
begin
end.
