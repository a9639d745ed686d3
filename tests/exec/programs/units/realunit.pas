{ A unit with reals: a real variable its initialisation sets, a typed real
  constant, and a real function with a real and an integer parameter. }
unit 'realunit';

interface

const
  third : real = 0.3333333;

var
  base : real;

function scaled(x : real; n : integer) : real;

implementation

function scaled(x : real; n : integer) : real;
begin
  scaled := x * n + base;
end;

begin
  base := 0.5;
end.
