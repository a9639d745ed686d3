{ A library for the TI-89 target, assembled and linked with the run-time
  libraries: its frame, its export equates, routines with parameters, a
  function, an asm body, and its data.  A library has no _main to run. }
{ exec: options -! }
{ exec: link-only }
library library_ti89;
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
