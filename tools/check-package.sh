#!/usr/bin/env bash
# Checks a release package: tools/check-package.sh ZIP [BUILD FOLDER]
# Unpacks it and requires exactly README.txt and LICENSE.txt (CRLF line ends), the module, user-guide.html,
# the guide's pictures (every picture the guide shows, none it does not) and CHANGELOG.txt; every link and
# anchor of the HTML guide resolving inside the package, and the guide reading at 390 px and 1280 px
# (tools/check-guide-page.py); the files as the build made them; the module
# stripped and passing tools/check-dll.sh for its edition (-win32: i386, -win64: x86-64), its version
# resource naming the package's version and edition; the symbols zip beside it holding exactly the module's
# .debug file as the build made it (for the 32-bit edition the calling-convention check reads its symbols
# from there); and SHA256SUMS.txt beside them matching both zips.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zip=$(realpath "$1")
build=$(realpath "${2:-$root/build/windows}")
name=$(basename "$zip" .zip)
unpacked=$build/package-check
problems=0

case $name in
  *-win32) machine=i386 bits=32 ;;
  *-win64) machine=x86-64 bits=64 ;;
  *) echo "check-package: $name is neither a -win32 nor a -win64 package" >&2; exit 1 ;;
esac
version=${name#Orvinel-}
version=${version%-win*}

rm -rf "$unpacked" && mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
top=$unpacked/$name
[[ -d $top ]] || { echo "check-package: $zip does not unpack into $name/" >&2; exit 1; }

# The pictures the guide links to, as pictures/NAME.png.
mapfile -t guide_pictures < <({ grep -Eo '(\]\(|src=")pictures/[^)"]*\.(png|gif)' "$root/docs/user-guide.md" || true; } |
  sed -E 's/^(\]\(|src=")//' | sort -u)
documents=(README.txt LICENSE.txt user-guide.html CHANGELOG.txt)
expected=$(printf '%s\n' Orvinel.dll "${documents[@]}" "${guide_pictures[@]}" | sort)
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
for f in "${documents[@]}"; do same "$top/$f" "$build/package/$f"; done
for f in "${guide_pictures[@]}"; do same "$top/$f" "$root/docs/$f"; done

# Notepad and every other Windows editor show these as lines.
for f in README.txt LICENSE.txt; do
  [[ -f $top/$f ]] || continue
  lines=$(wc -l <"$top/$f")
  crlf=$(grep -c $'\r$' "$top/$f" || true)
  if [[ $lines -eq 0 || $crlf -ne $lines ]]; then
    echo "check-package: $f has $((lines - crlf)) of $lines lines without CRLF" >&2
    problems=1
  fi
done
if [[ -f $top/README.txt ]] && ! grep -qF "$name.zip" "$top/README.txt"; then
  echo "check-package: README.txt does not name its package $name.zip" >&2
  problems=1
fi
if [[ -f $top/LICENSE.txt ]] && ! diff -q <(tr -d '\r' <"$top/LICENSE.txt") "$root/LICENSE" >/dev/null; then
  echo "check-package: LICENSE.txt is not the text of LICENSE" >&2
  problems=1
fi
if [[ -f $top/user-guide.html ]]; then
  python3 "$root/tools/check-links.py" "$top/user-guide.html" "$top" || problems=1
  python3 "$root/tools/check-guide-page.py" "$top/user-guide.html" || problems=1
  grep -qF "Orvinel $version" "$top/user-guide.html" ||
    { echo "check-package: user-guide.html does not name Orvinel $version" >&2; problems=1; }
fi

# The version resource as Explorer shows it: the package's version and the edition.
if [[ -f $top/Orvinel.dll ]]; then
  strings=$(python3 "$root/tools/version-strings.py" "$top/Orvinel.dll") || problems=1
  for field in "FileVersion=$version" "ProductVersion=$version"; do
    grep -qxF "$field" <<<"$strings" || { echo "check-package: the DLL's version resource lacks $field" >&2; problems=1; }
  done
  grep -q "^FileDescription=.*($bits-bit edition)\$" <<<"$strings" ||
    { echo "check-package: the DLL's FileDescription does not name the $bits-bit edition" >&2; problems=1; }
fi

# The symbols: exactly the module's .debug file, as the build made it.
symbols=$(dirname "$zip")/$name-symbols.zip
rm -rf "$unpacked-symbols" && mkdir -p "$unpacked-symbols"
if [[ ! -f $symbols ]]; then
  echo "check-package: $(basename "$symbols") is missing" >&2
  problems=1
else
  (cd "$unpacked-symbols" && cmake -E tar xf "$symbols")
  held=$(cd "$unpacked-symbols" && find . -type f | sed 's|^\./||')
  if [[ $held != "$name-symbols/Orvinel.dll.debug" ]]; then
    echo "check-package: $(basename "$symbols") holds $(tr '\n' ' ' <<<"$held")instead of Orvinel.dll.debug" >&2
    problems=1
  fi
  same "$unpacked-symbols/$name-symbols/Orvinel.dll.debug" "$build/Orvinel.dll.debug"
  if [[ $machine == i386 && -f $top/Orvinel.dll ]]; then
    convention=$(sed -n 's/^ORVINEL_CALLING_CONVENTION:[A-Z]*=//p' "$build/CMakeCache.txt")
    bash "$root/tools/check-convention.sh" "$top/Orvinel.dll" "${convention:-stdcall}" "$symbols" >/dev/null ||
      problems=1
  fi
fi

# The checksums beside the zips.
sums=$(dirname "$zip")/SHA256SUMS.txt
listed=$(awk '{print $2}' "$sums" 2>/dev/null | sort || true)
if [[ $listed != "$(printf '%s\n' "$name-symbols.zip" "$name.zip" | sort)" ]]; then
  echo "check-package: SHA256SUMS.txt does not list exactly $name.zip and $name-symbols.zip" >&2
  problems=1
elif ! (cd "$(dirname "$zip")" && sha256sum --quiet -c SHA256SUMS.txt); then
  echo "check-package: the zips do not match SHA256SUMS.txt" >&2
  problems=1
fi

bash "$root/tools/check-dll.sh" "$top/Orvinel.dll" "$machine" || problems=1
[[ $problems -eq 0 ]] || exit 1
echo "check-package: $(basename "$zip") holds $(wc -l <<<"$found") files as expected"
