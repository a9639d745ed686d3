{ A library for the Fargo 1 target, assembled and linked with the run-time
  libraries: its frame, its export equates, routines with parameters, a
  function, an asm body, and its data.  A library has no _main to run. }
{ exec: options -1 }
{ exec: link-only }
library library_fargo1;
var
  calls : integer;
  title : string[5];

procedure helper;
begin
end;

procedure box(x, y : integer);
export;
begin
  asm
    bsr _helper
    addq.w #1,d0
  end;
end;

function area(w : integer) : integer;
export;
begin
end;

procedure beep;
export;
begin
end;
end.
