{ args: empty-fargo2.pas  }
program 'demo';
begin
end.
