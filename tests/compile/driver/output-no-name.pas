{ args: output-no-name -o }
{ -o at the end of the line has no name to give. }
program 'noname';
begin
end.
