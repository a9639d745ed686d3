{ args: empty-ti92plus.pas -+ }
program 'demo';
begin
end.
