{ A unit that declares nothing. }
unit 'fz';
interface
implementation
end.
