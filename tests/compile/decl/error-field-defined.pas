program 'error-field-defined';
type
  pair = record
    a : integer;
    a : char;
  end;
begin
end.
