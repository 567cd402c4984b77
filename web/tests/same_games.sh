#!/bin/sh
# The simulator compiled to WebAssembly and run under Node plays the same
# games as the desktop's: byte-identical traces for several seeds and many
# matches (one of them with the review keys and quick play), and each one's
# sealed ranking file opens in the other.
#   web/tests/same_games.sh NATIVE_SIM WASM_SIM_JS [MATCHES]
set -eu

native=$1
wasm=$2
matches=${3:-120}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wasm_sim() {
  NODE_PATH="$here/node_modules" node --no-experimental-fetch "$wasm" "$@"
}

for run in 1 7 "42 --review-keys --quick" 2026; do
  seed=${run%% *}
  flags=${run#"$seed"}
  mkdir "$work/native-$seed" "$work/wasm-$seed"
  # shellcheck disable=SC2086
  "$native" --seed "$seed" --matches "$matches" --trace "$work/native-$seed.trace" \
    --ranking-dir "$work/native-$seed" $flags >/dev/null
  # shellcheck disable=SC2086
  wasm_sim --seed "$seed" --matches "$matches" --trace "$work/wasm-$seed.trace" \
    --ranking-dir "$work/wasm-$seed" $flags >/dev/null
  if ! cmp "$work/native-$seed.trace" "$work/wasm-$seed.trace"; then
    echo "same_games: seed $seed: the WebAssembly trace differs from the native one" >&2
    exit 1
  fi
  # Each reads the other's ranking file as its own.
  "$native" --matches 0 --ranking-dir "$work/wasm-$seed" >"$work/native-reads-wasm"
  wasm_sim --matches 0 --ranking-dir "$work/native-$seed" >"$work/wasm-reads-native"
  "$native" --matches 0 --ranking-dir "$work/native-$seed" >"$work/native-reads-native"
  if ! cmp -s "$work/native-reads-wasm" "$work/native-reads-native" ||
    ! cmp -s "$work/wasm-reads-native" "$work/native-reads-native" ||
    [ "$(wc -l <"$work/native-reads-native")" -lt 3 ]; then
    echo "same_games: seed $seed: a ranking file sealed on one side reads differently on the other" >&2
    exit 1
  fi
  echo "same_games: seed $seed$flags, $matches matches: $(wc -c <"$work/native-$seed.trace") bytes of trace, identical"
done
