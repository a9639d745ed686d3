{ A negative constant too near zero for the format is an underflow. }
program 'error-underflow-tiny';
var
  r : real;
begin
  r := -1E-20;
end.
