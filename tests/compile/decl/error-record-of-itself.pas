program 'error-record-of-itself';
{ A record type is not declared before its "end;": a field of the type
  itself, here inside an inner record, is an unknown type, not a record
  without end. }
type
  node = record
    key : integer;
    inner : record
      next : node;
    end;
  end;
begin
end.
