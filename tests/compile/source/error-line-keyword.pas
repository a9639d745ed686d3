{ An error in a statement that ends at its keyword is reported at the
  statement's own line, not at the next line that holds text. }
program 'lines';
begin
  type

    t = integer;
end.
