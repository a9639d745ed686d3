#!/bin/sh
# A stand-in for kv that proves the harness's .pas path: it needs the home
# copy that KESTROVA names, and writes BASE.ASM (upper case, lines ending
# CR LF, as kv does) from the source lines that begin with "{asm}",
# replacing @OPTIONS@ by its option argument.
src=$1
base=${src%.*}
[ -f "$KESTROVA/KV-SYS/FARGO.TBL" ] || { echo "KESTROVA does not name a home directory"; exit 1; }
sed -n 's/^{asm}//p' "$src" | sed "s/@OPTIONS@/$2/" | sed 's/$/\r/' > "$base.ASM"
