program 'char';
const
  letters : char = 'AB';
begin
end.
