program 'stop';
{$ERROR stop}
begin
end.
