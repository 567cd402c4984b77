#!/bin/sh
# The game's folders depend one way only. From the bottom up:
#   game/     cards, the state, the platform interface
#   view/     table texts, sounds                         (on game/)
#   ai/, scoring/, records/  rules that compute           (on game/)
#   files/    the sealed files and the settings file      (on game/, records/)
#   flow/     what comes next: the turns of a match       (on all of the above)
#   input/    the player's keys and commands              (on all of the above)
#   app/      the Qt desktop; tools/ and tests/ on top
# Prints every #include that reaches a folder it may not, and fails if any does.
#   check_layers.sh [SOURCE_ROOT]
set -eu
root=${1:-$(dirname "$0")/../..}
cd "$root"

may_include() {
  case $1 in
    game) echo "game" ;;
    view) echo "game view" ;;
    ai) echo "game ai" ;;
    scoring) echo "game scoring" ;;
    records) echo "game records" ;;
    files) echo "game records files" ;;
    flow) echo "game view ai scoring records files flow" ;;
    input) echo "game view ai scoring records files flow input" ;;
    app) echo "game view ai scoring records files flow input app" ;;
  esac
}

status=0
for folder in game view ai scoring records files flow input app; do
  [ -d "$folder" ] || continue
  allowed=$(may_include "$folder")
  # Every quoted include of a project folder, as "file:line:folder".
  hits=$(grep -rnoE '^#include "[a-z_]+/' "$folder" --include='*.h' --include='*.cpp' \
    | sed -E 's|#include "([a-z_]+)/$|\1|' || true)
  for hit in $hits; do
    included=${hit##*:}
    case " $allowed " in
      *" $included "*) ;;
      *)
        echo "${hit%:*}: includes $included/, but $folder/ may include only: $allowed" >&2
        status=1
        ;;
    esac
  done
done
[ $status -eq 0 ] && echo "every folder includes only the folders below it"
exit $status
