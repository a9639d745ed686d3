{ args: output-failed -o made/dir/failed.s }
{ A failed compilation leaves no file under the name -o gives, nor the
  directories made for it. }
program 'failed';
begin
  nothing;
end.
