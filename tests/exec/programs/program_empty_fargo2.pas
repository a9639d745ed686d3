{ The empty program compiled by kv for one target runs to its end.
  exec: options -2 }
program 'empty';
begin
end.
