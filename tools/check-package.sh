#!/usr/bin/env bash
# Checks the release package: tools/check-package.sh ZIP [BUILD FOLDER]
# Unpacks it and requires exactly the module, the change log, the user guide and the guide's pictures
# (every picture the guide shows, none it does not), the module identical to the one the tests ran
# against, and that module passing tools/check-dll.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zip=$(realpath "$1")
build=$(realpath "${2:-$root/build/windows}")
name=$(basename "$zip" .zip)
unpacked=$build/package-check
problems=0

rm -rf "$unpacked" && mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
top=$unpacked/$name
[[ -d $top ]] || { echo "check-package: $zip does not unpack into $name/" >&2; exit 1; }

# The pictures the guide links to, as docs/pictures/NAME.png.
mapfile -t guide_pictures < <({ grep -o '](pictures/[^)]*\.png)' "$root/docs/user-guide.md" || true; } |
  sed 's/^](/docs\//; s/)$//' | sort -u)
expected=$(printf '%s\n' Orvinel.dll CHANGELOG.md docs/user-guide.md "${guide_pictures[@]}" | sort)
found=$(cd "$top" && find . -type f | sed 's|^\./||' | sort)
if [[ "$found" != "$expected" ]]; then
  echo "check-package: $name holds other files than expected (< expected, > found):" >&2
  diff <(echo "$expected") <(echo "$found") >&2 || true
  problems=1
fi

if ! cmp -s "$top/Orvinel.dll" "$build/Orvinel.dll"; then
  echo "check-package: Orvinel.dll differs from $build/Orvinel.dll" >&2
  problems=1
fi
for f in CHANGELOG.md docs/user-guide.md "${guide_pictures[@]}"; do
  if [[ -f $top/$f ]] && ! cmp -s "$top/$f" "$root/$f"; then
    echo "check-package: $f differs from the source" >&2
    problems=1
  fi
done

bash "$root/tools/check-dll.sh" "$top/Orvinel.dll" || problems=1
[[ $problems -eq 0 ]] || exit 1
echo "check-package: $(basename "$zip") holds $(wc -l <<<"$found") files as expected"
