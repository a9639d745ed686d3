program 'error-record-fields';
{ Every variable, field and element of a record type gets a copy of the
  type's fields, so types of types multiply them; empty records take no
  storage.  The fields copied for one file are bounded. }
type
  t0 = record
  end;
  t1 = record
    a, b, c, d, e, f, g, h : t0;
  end;
  t2 = record
    a, b, c, d, e, f, g, h : t1;
  end;
  t3 = record
    a, b, c, d, e, f, g, h : t2;
  end;
  t4 = record
    a, b, c, d, e, f, g, h : t3;
  end;
  t5 = record
    a, b, c, d, e, f, g, h : t4;
  end;
  t6 = record
    a, b, c, d, e, f, g, h : t5;
  end;
  t7 = record
    a, b, c, d, e, f, g, h : t6;
  end;
  t8 = record
    a, b, c, d, e, f, g, h : t7;
  end;
var
  v : t8;
begin
end.
