{ args: empty-fargo1.pas -1 }
program 'demo';
begin
end.
