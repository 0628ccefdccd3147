#!/usr/bin/env bash
# Checks that the layers under src/ include only downward and that toolkit
# headers stay in their own front-end. Prints every offending line; fails if any.
#   scripts/check_layers.sh SRC_DIR
#
# The layers, lowest first; each may include its own folder and those below:
#   engine   number texts, the heat-sink formula, the operating values
#   form     controls, window table, input handlers, the results step
#   plain | qt | web   the front-ends, which never include one another
set -uo pipefail
src=${1:?the src folder}

# What each folder may include with #include "folder/...".
declare -A allowed=(
  [engine]="engine"
  [form]="engine form"
  [plain]="engine form plain"
  [qt]="engine form qt"
  [web]="engine form web"
)
# Angle-bracket headers that only one front-end may use.
toolkit_of() {
  case "$1" in
    Q[A-Z]* | Qt*) echo qt ;;
    emscripten*) echo web ;;
    *) echo "" ;;
  esac
}

problems=0
report() { echo "$1"; problems=$((problems + 1)); }

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [ -z "${allowed[$layer]+x}" ]; then
    report "$layer: a folder that is no known layer (add it to scripts/check_layers.sh)"
    continue
  fi
  while IFS= read -r -d '' file; do
    while IFS=: read -r line text; do
      if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/ ]]; then
        target=${BASH_REMATCH[1]}
        [[ " ${allowed[$layer]} " == *" $target "* ]] ||
          report "${file#"$src"/}:$line: the $layer layer includes $target"
      elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        owner=$(toolkit_of "${BASH_REMATCH[1]}")
        [ -z "$owner" ] || [ "$owner" = "$layer" ] ||
          report "${file#"$src"/}:$line: ${BASH_REMATCH[1]} belongs to the $owner front-end, not to $layer"
      fi
    done < <(grep -n '#[[:space:]]*include' "$file")
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0 | sort -z)
done

if ((problems)); then
  echo "layers: $problems include(s) against the layering"
  exit 1
fi
echo "layers: every include points downward"
