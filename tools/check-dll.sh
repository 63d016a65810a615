#!/usr/bin/env bash
# Checks the shipped module: tools/check-dll.sh [DLL [i386|x86-64]]
# PE32 for i386 (the default: build/windows/Orvinel.dll) or PE32+ for x86-64, exactly the fourteen entry
# points exported by plain name, imports from Windows system DLLs only (the C and C++ runtimes must be
# linked in), a version resource that names the company and the copyright line of LICENSE, and neither
# debug sections nor a symbol table (they live in the .debug file beside the module).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dll=${1:-$root/build/windows/Orvinel.dll}
machine=${2:-i386}
case $machine in
  i386) format=pei-i386 kind="PE32 i386" objdump=${OBJDUMP:-i686-w64-mingw32-objdump} ;;
  x86-64) format=pei-x86-64 kind="PE32+ x86-64" objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump} ;;
  *) echo "check-dll: the machine is i386 or x86-64, not $machine" >&2; exit 1 ;;
esac

expected_exports="MQCheckVersion MQCreate MQEnumFileExt MQEnumFileType MQEnumString MQExportFile
MQGetPlugInID MQGetPlugInName MQGetPlugInType MQImportFile MQInit MQModifyObject MQModifySelect MQOnEvent"
allowed_imports='^(KERNEL32|USER32|msvcrt|ADVAPI32|GDI32|ntdll)\.dll$|^api-ms-win-.*\.dll$'

[[ -f "$dll" ]] || { echo "check-dll: $dll not found" >&2; exit 1; }
dump=$("$objdump" -p "$dll") || { echo "check-dll: $dll is not a $kind module" >&2; exit 1; }
problems=0

if ! grep -q "file format $format\$" <<<"$dump"; then
  echo "check-dll: $dll is not a $kind module" >&2
  problems=1
fi

# The export name table lists "[ordinal] Name" lines after "[Ordinal/Name Pointer] Table".
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[ *[0-9]+\] / {print $NF; next}
               on && !/^\t\[/ {on=0}' <<<"$dump" | sort)
want=$(tr ' ' '\n' <<<"$expected_exports" | tr -s '\n' | sort)
if [[ "$exports" != "$want" ]]; then
  echo "check-dll: exports differ from the fourteen entry points (< expected, > found):" >&2
  diff <(echo "$want") <(echo "$exports") >&2 || true
  problems=1
fi

imports=$(sed -n 's/^\tDLL Name: //p' <<<"$dump")
while read -r name; do
  [[ -z "$name" ]] && continue
  if ! grep -Eqi "$allowed_imports" <<<"$name"; then
    echo "check-dll: imports a non-system DLL: $name" >&2
    problems=1
  fi
done <<<"$imports"

# Type 16 (RT_VERSION) at the first level of the resource directory.
if ! grep -Eq '^[0-9a-f]+   Entry: ID: 0x000010,' <<<"$dump"; then
  echo "check-dll: $dll has no version resource" >&2
  problems=1
fi

# The version resource's strings as Explorer shows them.
copyright=$(grep -m 1 '^Copyright (c) ' "$root/LICENSE")
strings=$(python3 "$root/tools/version-strings.py" "$dll") || problems=1
for field in "CompanyName=Orvinel" "LegalCopyright=$copyright" "OriginalFilename=$(basename "$dll")"; do
  if ! grep -qxF "$field" <<<"$strings"; then
    echo "check-dll: the version resource lacks $field" >&2
    problems=1
  fi
done

debug_sections=$("$objdump" -h "$dll" | awk '$2 ~ /^\.debug_/ {print $2}')
if [[ -n "$debug_sections" ]]; then
  echo "check-dll: $dll carries debug sections: $(tr '\n' ' ' <<<"$debug_sections")" >&2
  problems=1
fi

# Stripped: the symbol table lives in the .debug file and the symbols zip.
symbol_count=$("$objdump" -t "$dll" | grep -c '^\[' || true)
if [[ $symbol_count -ne 0 ]]; then
  echo "check-dll: $dll carries a symbol table of $symbol_count symbols" >&2
  problems=1
fi

if [[ $problems -ne 0 ]]; then
  exit 1
fi
echo "check-dll: $(basename "$dll") is $kind, exports the $(wc -l <<<"$exports") entry points by plain name," \
  "has a version resource ($copyright), no debug sections and no symbols, imports $(tr '\n' ' ' <<<"$imports")"
