#!/usr/bin/env bash
# Checks the calling convention of the module's entry points in its machine code:
#   tools/check-convention.sh DLL stdcall|cdecl [SYMBOLS]
# Each export is disassembled from its address in the export table to the next symbol. The shipped module
# is stripped: the symbols come from SYMBOLS, its .debug file (default: DLL.debug beside it) or the symbols
# zip of the release (Orvinel-<version>-win32-symbols.zip, which holds that file). A __stdcall entry point
# pops its arguments itself ("ret $0xN", N the bytes of its arguments); a __cdecl one leaves them to the
# caller (a plain "ret"). Entry points without arguments end in a plain "ret" in both. Prints the returns of
# every entry point.
set -euo pipefail

dll=$1
convention=$2
symbols=${3:-$1.debug}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
[[ -f "$dll" ]] || { echo "check-convention: $dll not found" >&2; exit 1; }
[[ -f "$symbols" ]] || { echo "check-convention: $symbols not found" >&2; exit 1; }
[[ $convention == stdcall || $convention == cdecl ]] || { echo "check-convention: stdcall or cdecl" >&2; exit 1; }
if [[ $symbols == *.zip ]]; then
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  (cd "$unpacked" && cmake -E tar xf "$(realpath "$symbols")")
  symbols=$(find "$unpacked" -name "$(basename "$dll").debug" | head -n 1)
  [[ -n $symbols ]] || { echo "check-convention: no $(basename "$dll").debug in $3" >&2; exit 1; }
fi

# Bytes of arguments of each entry point (32-bit pointers and integers).
declare -A argument_bytes=(
  [MQGetPlugInID]=8 [MQGetPlugInName]=0 [MQGetPlugInType]=0 [MQEnumString]=4 [MQEnumFileType]=4
  [MQEnumFileExt]=4 [MQImportFile]=12 [MQExportFile]=12 [MQCreate]=8 [MQModifyObject]=8
  [MQModifySelect]=8 [MQOnEvent]=12 [MQCheckVersion]=4 [MQInit]=4
)

headers=$("$objdump" -p "$dll")
base=$(awk '$1 == "ImageBase" {print $2}' <<<"$headers")
# "[   n] +base[ m] RVA Export RVA" lines, and "[   n] Name" lines of the name table, joined on n.
declare -A rva=()
while read -r index address; do
  rva[$index]=$address
done < <(awk '/^Export Address Table -- / {on=1; next} on && /Export RVA/ {gsub(/[][]/, " "); print $1, $4; next}
              on && !/^\t\[/ {on=0}' <<<"$headers")
declare -A address_of=()
while read -r index name; do
  address_of[$name]=$((0x$base + 0x${rva[$index]}))
done < <(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[/ {gsub(/[][]/, " "); print $1, $2; next}
              on && !/^\t\[/ {on=0}' <<<"$headers")

# A function's code ends at the next symbol of the code section (section 1, .text), whose symbols count
# from the section's start.
table=$("$objdump" -t "$symbols")
if ! grep -q '_MQOnEvent' <<<"$table"; then
  echo "check-convention: $symbols has no symbols to delimit the functions of $dll" >&2
  exit 1
fi
text=$("$objdump" -h "$dll" | awk '$2 == ".text" {print $4}')
mapfile -t code_symbols < <(awk '/\(sec  1\)/ {print $(NF-1)}' <<<"$table" | while read -r offset; do
  echo $((0x$text + offset))
done | sort -n -u)
next_symbol() {  # next_symbol ADDRESS: the first address of a code symbol after ADDRESS
  local a
  for a in "${code_symbols[@]}"; do
    if ((a > $1)); then
      echo "$a"
      return
    fi
  done
  echo $(($1 + 0x400))
}

problems=0 checked=0
for name in $(printf '%s\n' "${!argument_bytes[@]}" | sort); do
  start=${address_of[$name]:-}
  if [[ -z $start ]]; then
    echo "check-convention: $name is not exported" >&2
    problems=1
    continue
  fi
  # Every return of the function: its code up to the next symbol.
  stop=$(next_symbol "$start")
  rets=$("$objdump" -d --no-show-raw-insn --start-address="$start" --stop-address="$stop" "$dll" |
    awk -F'\t' '$2 ~ /^ret/ {sub(/ +$/, "", $2); print $2}' | sort -u)
  bytes=${argument_bytes[$name]}
  expected=ret
  if [[ $convention == stdcall && $bytes -gt 0 ]]; then
    # shellcheck disable=SC2016
    expected=$(printf 'ret    $0x%x' "$bytes")
  fi
  if [[ -z $rets ]]; then
    # A tail call: the function jumps into another one, whose return is its own.
    printf '  %-16s (tail call, no return of its own)\n' "$name"
  elif [[ $rets == "$expected" ]]; then
    printf '  %-16s %s\n' "$name" "$rets"
    ((bytes > 0)) && checked=$((checked + 1))
  else
    printf '  %-16s %s, expected %s\n' "$name" "$(tr '\n' ' ' <<<"$rets")" "$expected" >&2
    problems=1
  fi
done
if [[ $checked -eq 0 ]]; then
  echo "check-convention: no entry point with arguments returns by itself" >&2
  problems=1
fi
if [[ $problems -ne 0 ]]; then
  echo "check-convention: $(basename "$dll") does not follow the $convention convention" >&2
  exit 1
fi
echo "check-convention: $(basename "$dll") follows the $convention convention ($checked entry points with arguments)"
