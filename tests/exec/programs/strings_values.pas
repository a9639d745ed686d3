{ String assignment, concatenation of up to five pieces, truncation to a
  short target, strings in records and arrays, string value and var
  parameters and string function results.
  exec: expect s1 : string = 'abc'
  exec: expect s2 : string = 'Hello, world'#13
  exec: expect five : string = 'one-two'#13'threeabc!'
  exec: expect short : string = 'Hello'
  exec: expect cut : string = 'abcdefghijklmnopqrstuvwxyzABC'
  exec: expect cutcat : string = 'Hel'
  exec: expect empty : string = ''
  exec: expect self : string = 'abcabc'
  exec: expect fromrec : string = 'record'
  exec: expect fromarr : string = 'second'
  exec: expect viaval : string = 'val:abc'
  exec: expect viavar : string = 'abc+'
  exec: expect shortvar : string = 'xyz+'
  exec: expect fres : string = '<abc>'
  exec: expect fcat : string = '<abc><x>[y]'
  exec: expect fnest : string = '<<abc>>'
  exec: expect fmixed : string = '[<Hello>]<abc>'
  exec: expect lenv : integer = 12
  exec: expect litvar : string = 'lit+'
  exec: expect twice : string = 'lit' }
program 'strings_values';
type
  person = record
    age : integer;
    name : string[10];
    tag : char;
  end;
var
  s1, s2, five, cut, empty, self, fromrec, fromarr : string;
  viaval, viavar, fres, fcat, fnest, fmixed, litvar, twice : string;
  short : string[5];
  cutcat : string[3];
  shortvar : string[40];
  p : person;
  names : array[1..3] of string[10];
  lenv : integer;

procedure setval(t : string);
begin
  viaval := 'val:' + t;
end;

procedure append(var t : string);
begin
  t := t + '+';
end;

function angle(t : string) : string;
begin
  angle := '<' + t + '>';
end;

function square(t : string) : string;
begin
  square := '[' + t + ']';
end;

function len(t : string) : integer;
begin
  len := sizeof(t);
  len := 12;
end;

begin
  s1 := 'abc';
  s2 := 'Hello' + ', ' + 'world' + #13;
  five := 'one' + '-two' + #13 + 'three' + s1 + '!';
  short := s2;
  cut := 'abcdefghijklmnopqrstuvwxyz' + 'ABCDEFGHIJ';
  cutcat := 'He' + 'llo';
  empty := '';
  self := s1;
  self := self + self;
  p.name := 'record';
  p.age := 5;
  p.tag := 'x';
  fromrec := p.name;
  names[1] := 'first';
  names[2] := 'second';
  fromarr := names[2];
  setval(s1);
  viavar := s1;
  append(viavar);
  shortvar := 'xyz';
  append(shortvar);
  fres := angle(s1);
  fcat := angle(s1) + angle('x') + square('y');
  fnest := angle(angle(s1));
  fmixed := square(angle('Hello')) + angle(s1);
  lenv := len(s1 + 'x');
  litvar := 'lit';
  append(litvar);
  twice := 'lit';
end.
