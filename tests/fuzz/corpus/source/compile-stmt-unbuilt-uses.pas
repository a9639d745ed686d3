program 'unbuilt';
uses system, nosuchunit;
begin
end.
