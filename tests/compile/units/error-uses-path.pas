program 'error-uses-path';
uses ../../other;
begin
end.
