//        Kestrovanta librarydefinition
// ────────────────────────────────────────────
// generated with Kestrovanta VR5-0.1.41
// Kestrovanta is the best Fargo crosscompiler!
// The routines below are those the library exports;
// a program that uses this unit calls them by name.
// Written by kv, the Kestrovanta compiler for POSIX systems.

unit 'mylib';

librarydefinition

procedure beep(n : word);
begin
-(a6) := %%all;
end;

function twice(x : integer) : integer;
begin
-(a6) := %%all;
end;


end.
