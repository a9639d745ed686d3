program 'warnings';
x := f(a));
}
begin
end.
