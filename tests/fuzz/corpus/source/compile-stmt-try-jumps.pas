{ try as a block and an else part; a jump out of try blocks calls
  DisableTry once for each try it leaves, before it jumps: break and
  continue out of the try blocks inside their loop, exit out of a routine,
  halt out of the program; a jump inside the try leaves none. }
program 'tryjumps';

procedure leave;
begin
  try
    try
      exit;
    else
      exit;
  else
    halt;
end;

begin
  while 1 do
    try begin
      while 1 do
        break;
      try
        continue;
      else
        break;
    end else
      halt;
  exit;
end.
