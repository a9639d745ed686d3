{ args: output-is-source.pas -o output-is-source.pas }
{ -o naming the source itself is refused before anything is written. }
program 'self';
begin
end.
