{ args: option-long-unknown --frobnicate }
{ An unknown long option is an error, as an unknown option letter is. }
program 'unknown';
begin
end.
