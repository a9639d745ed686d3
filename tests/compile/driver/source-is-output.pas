{ args: prog.kvp }
{ The holding file of prog.kvp would be the source itself: refused before
  anything is written. }
