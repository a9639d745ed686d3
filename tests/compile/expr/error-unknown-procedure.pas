{ A call of an undeclared routine names it. }
program 'unknown';
begin
  clrscr;
end.
