{ A routine without parameters and locals gets no lea line. }
program 'p';
procedure nothing;
begin
end;
begin
end.
