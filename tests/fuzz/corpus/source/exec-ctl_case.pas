{ case with single labels, lists, ranges, character labels, constants and
  else, for selectors of every integer type, each compared at its own size
  (a char as an unsigned byte), labels written in decimal, hexadecimal and
  binary and as names of constants; an expression as the selector; an empty
  branch; break inside a branch leaves the case; nested cases.
  exec: expect ints : longint = 125131
  exec: expect chars : longint = 56102726
  exec: expect shorts : longint = 15203101
  exec: expect bytes : longint = 6511
  exec: expect longs : longint = 10051
  exec: expect big : integer = 3
  exec: expect mods : integer = 321
  exec: expect broken : integer = 11
  exec: expect inner : integer = 2112
  exec: expect onlyElse : integer = 7 }
program 'cases';
const
  ten = 10;
  twenty = ten * 2;
var
  k, big, mods, broken, inner, onlyElse, j : integer;
  c : char;
  s : shortint;
  b : byte;
  l, ints, chars, shorts, bytes, longs : longint;
begin
  ints := 0;
  for k := -5 to 25 do
    case k of
      %1: ints := ints + 1;
      2, $4, 6: ints := ints + 10;
      ten..twenty: ints := ints + 100;
      -3..-1, 22: ints := ints + 1000;
    else
      ints := ints + 10000;
    end;
  chars := 0;
  for c := 0 to 255 do
    case c of
      'a'..'z': chars := chars + 1;
      'A'..'Z', '_': chars := chars + 100;
      '0'..'9': chars := chars + 10000;
      #200..#255: chars := chars + 1000000
    end;
  shorts := 0;
  for s := -128 to 127 do
    case s of
      -128: shorts := shorts + 1;
      -100..-1: shorts := shorts + 10;
      0: shorts := shorts + 100;
      1, 127: shorts := shorts + 1000;
      else shorts := shorts + 100000;
    end;
  bytes := 0;
  for b := 0 to 300 do
    case b of
      0: bytes := bytes + 1;
      255: bytes := bytes + 10;
      256..300: bytes := bytes + 100;
      100, $c8: bytes := bytes + 1000;
    end;
  longs := 0;
  for l := 65530 to 65545 do
    case l of
      65536..65540: longs := longs + 10;
      65545: longs := longs + 1;
    else
      longs := longs + 1000;
    end;
  big := 0;
  l := 2147483647;
  case l of
    -2147483647: big := 1;
    2147483647: big := big + 1;
  end;
  l := -2147483647;
  case l of
    -2147483647: big := big + 2;
    2147483647: big := big + 100;
  end;
  mods := 0;
  for k := 1 to 3 do
    case k mod 3 of
      0: mods := mods + 300;
      1: mods := mods + 1;
      2: mods := mods + 20;
    end;
  broken := 0;
  for k := 1 to 2 do
    case k of
      1: ;
      2: begin
           broken := broken + 1;
           if broken > 0 then break;
           broken := broken + 100;
         end;
    end;
  broken := broken + 10;
  inner := 0;
  for k := 1 to 2 do
    for j := 1 to 2 do
      case k of
        1: case j of
             1: inner := inner + 1;
             2: inner := inner + 10;
           end;
        2: case j of
             1: inner := inner + 100
           else
             inner := inner + 1000
           end
      end;
  inner := inner + 1001;
  case 5 of
    else onlyElse := 7;
  end;
end.
