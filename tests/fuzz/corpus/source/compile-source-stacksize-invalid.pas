program 'stack';
{$S abc}
begin
end.
