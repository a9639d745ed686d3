{ A kv library whose source is neither beside the program nor along the
  unit path: kv-run compiles the source its library definition names.
  run: apart away/keeper.pas }
program 'recorded';
uses hostio, keeper;
begin
  hostio::writelong(keeper::add(40000));
  hostio::writeln;
  hostio::writelong(keeper::add(2));
  hostio::writeln;
end.
