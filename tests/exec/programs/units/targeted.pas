{ A unit whose routine bodies hold conditional sections: a program gets
  the code of the sections whose conditions hold for its own compilation
  (its target, its defines), wherever the section stands in the body. }
unit 'targeted';
interface
var
  started : integer;
procedure bump(var b : integer);
function pick(first : integer) : integer;
implementation
procedure bump(var b : integer);
begin
  {$IFDEF __89_CODE}
  b := b + 89;
  {$ELSE}
  b := b + 2;
  {$ENDIF}
  b := b + 1000;
  {$IFNDEF __89_CODE}
  b := b + 20000;
  {$ENDIF}
end;

function pick(first : integer) : integer;
var
  k : integer;
begin
  k := first;
  {$IFDEF __89_CODE}
  k := k + 10;
  {$IFDEF WIDE}
  k := k + 100;
  {$ELSE}
  k := k + 200;
  {$ENDIF}
  {$DEFINE PICKED_89}
  {$ENDIF}
  {$IFDEF PICKED_89}
  k := k + 3000;
  {$ENDIF}
  pick := k;
end;

begin
  {$IFDEF __89_CODE}
  started := 89;
  {$ELSE}
  started := 2;
  {$ENDIF}
end.
