{ A try block must be followed by its else part. }
program 'tries';
begin
  try
    halt;
  halt;
end.
