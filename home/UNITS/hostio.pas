// hostio - standard input and output for programs run on this machine
//
// The routines live in the start-up module of programs run on Linux
// (runtime/startup.s), which kv-run and the execution tests link in
// front of every program; a program for the calculator has no such
// library.  Each binds its parameters to registers
// (the caller saves all registers around the call):
//   writeint(x)       an integer in decimal
//   writelong(x)      a longint in decimal
//   writechar(c)      one character
//   writestr(s)       a string (its address in a0: any string variable,
//                     typed constant or literal)
//   writereal(x)      a real as -d.dddddE+dd (six significant digits)
//   writeln           a line break
//   readline(s, max)  one line of standard input into s: at most max
//                     characters (s must hold max + 1 bytes), the rest of
//                     a longer line dropped, no line break stored; at the
//                     end of the input s is empty
// Calls are written hostio::writeint(n) and so on.

unit 'hostio';

librarydefinition

procedure writeint(x : integer);
begin
d0 := x;
end;

procedure writelong(x : longint);
begin
d0 := x;
end;

procedure writechar(c : char);
begin
d0 := c;
end;

procedure writestr(s : string);
begin
a0 := s;
end;

procedure writereal(x : real);
begin
d0 := x;
end;

procedure writeln;
begin
end;

procedure readline(var s : string; max : integer);
begin
a0 := s;
d0 := max;
end;

end.
