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
//   writeintw(x, w) writelongw(x, w) writecharw(c, w) writestrw(s, w)
//   writerealw(x, w)  the same right-aligned in a field of w characters
//                     (blanks first; a longer text is not cut)
//   writefixed(x, w, d)  a real in fixed point with d decimals (0 to 9, no
//                     point for 0), rounded, in a field of w characters;
//                     a value too large for that (|x| * 10^d of 2^32 or
//                     more) is written as writereal writes it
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

procedure writeintw(x : integer; w : integer);
begin
d0 := x;
d1 := w;
end;

procedure writelongw(x : longint; w : integer);
begin
d0 := x;
d1 := w;
end;

procedure writecharw(c : char; w : integer);
begin
d0 := c;
d1 := w;
end;

procedure writestrw(s : string; w : integer);
begin
a0 := s;
d1 := w;
end;

procedure writerealw(x : real; w : integer);
begin
d0 := x;
d1 := w;
end;

procedure writefixed(x : real; w : integer; d : integer);
begin
d0 := x;
d1 := w;
d2 := d;
end;

procedure readline(var s : string; max : integer);
begin
a0 := s;
d0 := max;
end;

end.
