unit 'su';
interface
var
  w : string[6];
implementation
end.
