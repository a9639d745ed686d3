program 'f';
function big : longint;
begin
end;
function name : string;
begin
end;
begin
end.
