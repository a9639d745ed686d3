{ args: ../home/UNITS/gfx.pas }
{ A library compiled in the units directory: its generated library
  definition UNITS\gfx.PAS would replace the source gfx.pas. }
