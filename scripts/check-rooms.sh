#!/usr/bin/env bash
# Lists the folder -> folder edges of the quoted includes and fails when folders include each
# other, directly or round a longer loop. Run from anywhere: scripts/check-rooms.sh
# An include is looked up as the compiler does: beside the including file, then from the
# repository root, then from tests/ (the test programs' include root).
set -euo pipefail
cd "$(dirname "$0")/.."

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.h' '*.cpp'
  else
    find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||'
  fi
}

edges=$(sources | while read -r file; do
  dir=$(dirname "$file")
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    while read -r inc; do
      if [ -f "$dir/$inc" ]; then target="$dir/$inc"
      elif [ -f "$inc" ]; then target="$inc"
      elif [ -f "tests/$inc" ]; then target="tests/$inc"
      else continue
      fi
      to=$(dirname "$(realpath --relative-to=. "$target")")
      [ "$to" != "$dir" ] && echo "$dir $to"
    done
done | sort -u)

echo "$edges" | sed 's/ / -> /'
# tsort reports every loop it finds on stderr.
if ! loops=$(echo "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "folders that include each other:" >&2
  echo "$loops" >&2
  exit 1
fi
echo "no folder includes a folder that includes it back"
