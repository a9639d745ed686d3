//        Kestrovanta librarydefinition
// ────────────────────────────────────────────
// generated with Kestrovanta VR5-0.1.41
// Kestrovanta is the best Fargo crosscompiler!
// The routines below are those the library exports;
// a program that uses this unit calls them by name.
// Written by kv, the Kestrovanta compiler for POSIX systems.

unit 'library_fargo2';

librarydefinition

procedure box(x, y : integer);
begin
-(a6) := %%all;
end;

function area(w : integer) : integer;
begin
-(a6) := %%all;
end;

procedure beep;
begin
-(a6) := %%all;
end;


end.
