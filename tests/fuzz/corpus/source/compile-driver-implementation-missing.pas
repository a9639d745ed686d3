unit 'half';
interface
procedure p;
end.
