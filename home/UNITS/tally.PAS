//        Kestrovanta librarydefinition
// ────────────────────────────────────────────
// generated with Kestrovanta VR5-0.1.41
// Kestrovanta is the best Fargo crosscompiler!
// The routines below are those the library exports;
// a program that uses this unit calls them by name.
// Written by kv, the Kestrovanta compiler for POSIX systems.

unit 'tally';

librarydefinition

procedure count(step : integer; var total : integer);
begin
-(a6) := %%all;
end;

function twice(x : integer) : integer;
begin
-(a6) := %%all;
end;

function letter(k : char) : char;
begin
-(a6) := %%all;
end;

function wide(x : integer) : longint;
begin
-(a6) := %%all;
end;


end.
