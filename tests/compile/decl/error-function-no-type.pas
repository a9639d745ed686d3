program 'error-function-no-type';
function f;
begin
end.
