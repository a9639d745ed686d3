program setvar;
var settle : integer;
    flags : array[1..3] of set of byte;
begin
end.
