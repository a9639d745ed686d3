program 'records';
{ Records inside records, deeper than kv reads them. }
var
  r : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : record
    f : integer;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
  end;
begin
end.
