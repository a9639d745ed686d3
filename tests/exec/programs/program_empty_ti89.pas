{ The empty program compiled by kv for one target runs to its end.
  exec: options -! }
program 'empty';
begin
end.
