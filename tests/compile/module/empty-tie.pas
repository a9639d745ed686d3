{ args: empty-tie.pas -T }
program 'demo';
begin
end.
