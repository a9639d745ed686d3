{ deridu - the library definition of the run-time library deridu, which
  every program imports.  kv calls most of its routines itself (arithmetic,
  strings, exceptions); the routines below are the ones a program may call
  directly.  They take no arguments, so no parameter is bound. }
unit 'deridu';

librarydefinition

{ Releases the results that the functions called by the current
  expression left on the function-result stack. }
procedure MergeFuncLvl;
begin
end;

{ Releases the newest function result. }
procedure MergeLast;
begin
end;

{ Ends the innermost try block without an exception. }
procedure DisableTry;
begin
end;

end.
