{ The empty program compiled by kv for one target runs to its end.
  exec: options -1 }
program 'empty';
begin
end.
