program 'message';
{$MESSAGE Hello World}
begin
end.
