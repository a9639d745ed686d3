{ The empty program compiled by kv for one target runs to its end.
  exec: options -T }
program 'empty';
begin
end.
