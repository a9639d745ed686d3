{ args: empty-ti89.pas -! }
program 'demo';
begin
end.
