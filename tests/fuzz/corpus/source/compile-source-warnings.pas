program 'warnings';
var x : integer);
}
begin
end.
