#!/usr/bin/env bash
# Checks a release package: tools/check-package.sh ZIP [BUILD FOLDER]
# Unpacks it and requires exactly README.txt (CRLF line ends), LICENSE, the module, user-guide.html, the
# guide's pictures (every picture the guide shows, none it does not) and CHANGELOG.txt; every link of the
# HTML guide resolving inside the package; the files as the build made them and LICENSE as the source has
# it; and the module passing tools/check-dll.sh for its edition (-win32: i386, -win64: x86-64).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zip=$(realpath "$1")
build=$(realpath "${2:-$root/build/windows}")
name=$(basename "$zip" .zip)
unpacked=$build/package-check
problems=0

case $name in
  *-win32) machine=i386 ;;
  *-win64) machine=x86-64 ;;
  *) echo "check-package: $name is neither a -win32 nor a -win64 package" >&2; exit 1 ;;
esac

rm -rf "$unpacked" && mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
top=$unpacked/$name
[[ -d $top ]] || { echo "check-package: $zip does not unpack into $name/" >&2; exit 1; }

# The pictures the guide links to, as pictures/NAME.png.
mapfile -t guide_pictures < <({ grep -o '](pictures/[^)]*\.png)' "$root/docs/user-guide.md" || true; } |
  sed 's/^](//; s/)$//' | sort -u)
documents=(README.txt user-guide.html CHANGELOG.txt)
expected=$(printf '%s\n' Orvinel.dll LICENSE "${documents[@]}" "${guide_pictures[@]}" | sort)
found=$(cd "$top" && find . -type f | sed 's|^\./||' | sort)
if [[ "$found" != "$expected" ]]; then
  echo "check-package: $name holds other files than expected (< expected, > found):" >&2
  diff <(echo "$expected") <(echo "$found") >&2 || true
  problems=1
fi

same() {  # same PACKAGED ORIGINAL
  if [[ -f $1 ]] && ! cmp -s "$1" "$2"; then
    echo "check-package: ${1#"$top"/} differs from $2" >&2
    problems=1
  fi
}
same "$top/Orvinel.dll" "$build/Orvinel.dll"
same "$top/LICENSE" "$root/LICENSE"
for f in "${documents[@]}"; do same "$top/$f" "$build/package/$f"; done
for f in "${guide_pictures[@]}"; do same "$top/$f" "$root/docs/$f"; done

# Notepad and every other Windows editor show README.txt as lines.
if [[ -f $top/README.txt ]]; then
  lines=$(wc -l <"$top/README.txt")
  crlf=$(grep -c $'\r$' "$top/README.txt" || true)
  if [[ $lines -eq 0 || $crlf -ne $lines ]]; then
    echo "check-package: README.txt has $((lines - crlf)) of $lines lines without CRLF" >&2
    problems=1
  fi
  if ! grep -qF "$name.zip" "$top/README.txt"; then
    echo "check-package: README.txt does not name its package $name.zip" >&2
    problems=1
  fi
fi
if [[ -f $top/user-guide.html ]]; then
  python3 "$root/tools/check-links.py" "$top/user-guide.html" "$top" || problems=1
fi
if [[ -f $top/LICENSE ]] && ! grep -q '^MIT License$' "$top/LICENSE"; then
  echo "check-package: LICENSE is not the MIT licence" >&2
  problems=1
fi

bash "$root/tools/check-dll.sh" "$top/Orvinel.dll" "$machine" || problems=1
[[ $problems -eq 0 ]] || exit 1
echo "check-package: $(basename "$zip") holds $(wc -l <<<"$found") files as expected"
