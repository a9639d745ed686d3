//        Kestrovanta librarydefinition
// ────────────────────────────────────────────
// generated with Kestrovanta VR5-0.1.41
// Kestrovanta is the best Fargo crosscompiler!
// The routines below are those the library exports;
// a program that uses this unit calls them by name.
// Written by kv, the Kestrovanta compiler for POSIX systems.

unit 'calc';

librarydefinition

function triple(x : longint) : longint;
begin
-(a6) := %%all;
end;

function nine(x : longint) : longint;
begin
-(a6) := %%all;
end;

function gcd(a, b : integer) : integer;
begin
-(a6) := %%all;
end;

function power(base, n : integer) : longint;
begin
-(a6) := %%all;
end;

function ldiv(a, b : longint) : longint;
begin
-(a6) := %%all;
end;

function lmod(a, b : longint) : longint;
begin
-(a6) := %%all;
end;

function bracket(s : string) : string;
begin
-(a6) := %%all;
end;

function twice(s : string) : string;
begin
-(a6) := %%all;
end;

function isbracketed(s : string) : integer;
begin
-(a6) := %%all;
end;

function order(a, b : string) : integer;
begin
-(a6) := %%all;
end;

function half(x : real) : real;
begin
-(a6) := %%all;
end;

function mean(a, b : real) : real;
begin
-(a6) := %%all;
end;

function parity(k : integer) : char;
begin
-(a6) := %%all;
end;

function low(x : byte) : byte;
begin
-(a6) := %%all;
end;

function mixed(x : integer) : longint;
begin
-(a6) := %%all;
end;

procedure square(x : longint; var r : longint);
begin
-(a6) := %%all;
end;

function lratio(a, b : longint) : longint;
begin
-(a6) := %%all;
end;


end.
