program 'w';
begin
  begin
  end.
end.
