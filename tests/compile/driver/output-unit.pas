{ args: output-unit -o u.s }
{ A unit writes its unit file, never an assembly file: a name given for
  one is refused rather than left unwritten. }
unit 'outunit';
interface
implementation
end.
