#!/usr/bin/env bash
# Prints how loud every cue and every piece of music is, by the broadcast
# measure (ITU-R BS.1770 / EBU R128, ffmpeg's ebur128 filter), as a Markdown
# table for assets/README.md.
#
# A cue is measured as the game plays it: its one channel sent to both
# speakers, and by its momentary loudness (the loudest 400 ms), since most
# cues are over before a longer measure would start. A piece of music is
# measured by its integrated loudness, the whole loop, and by its loudest
# 3 s (short-term), which is what is heard against a cue.
#
# The aim: cues within a few LU of each other, the music about 12 LU under
# them, below a screen reader's speech.
#
# Needs ffmpeg (installs it from Debian's archive if missing).
# Usage: tools/loudness.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if ! command -v ffmpeg >/dev/null; then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ffmpeg
fi

# ebur128 FILE FILTERS: ffmpeg's per-100 ms readings and its summary.
ebur128() {
  ffmpeg -nostats -hide_banner -i "$1" -af "$2ebur128=peak=true" -f null - 2>&1
}

# loudest FIELD: the highest reading of M (momentary) or S (short-term).
loudest() {
  awk -v field="$1" '/Parsed_ebur128.* M:/ {
      line = $0; sub(".* " field ":", "", line); value = line + 0
      if (!seen || value > best) best = value
      seen = 1
    }
    END { printf "%.1f", best }'
}

summary() { awk -v key="$1" '$1 == key { print $2 }' | tail -1; }

seconds() {
  ffprobe -v error -show_entries format=duration -of csv=p=0 "$1" | awk '{ printf "%.2f", $1 }'
}

echo "| sound | length | loudness | true peak |"
echo "|---|---:|---:|---:|"
cue_levels=()
for file in "$root"/assets/sounds/*.wav; do
  # Silence on both sides, so that the 400 ms window passes wholly over the cue.
  readings=$(ebur128 "$file" "pan=stereo|c0=c0|c1=c0,adelay=400:all=1,apad=pad_dur=0.5,")
  level=$(loudest M <<<"$readings")
  peak=$(summary Peak: <<<"$readings")
  cue_levels+=("$level")
  printf '| %s | %s s | %s LUFS (M max) | %s dBTP |\n' "$(basename "$file" .wav)" \
    "$(seconds "$file")" "$level" "$peak"
done
music_levels=()
for file in "$root"/assets/music/*.mp3; do
  readings=$(ebur128 "$file" "")
  level=$(summary I: <<<"$readings")
  music_levels+=("$level")
  printf '| music: %s | %s s | %s LUFS (integrated), %s LUFS (S max) | %s dBTP |\n' \
    "$(basename "$file" .mp3)" "$(seconds "$file")" "$level" "$(loudest S <<<"$readings")" \
    "$(summary Peak: <<<"$readings")"
done

echo
printf '%s\n' "${cue_levels[@]}" | sort -n | awk -v music="${music_levels[*]}" '
  { level[NR] = $1 }
  END {
    median = NR % 2 ? level[(NR + 1) / 2] : (level[NR / 2] + level[NR / 2 + 1]) / 2
    printf "Cues: median %.1f LUFS, from %.1f to %.1f (%.1f LU apart).\n", median, level[1],
      level[NR], level[NR] - level[1]
    n = split(music, m, " ")
    for (i = 1; i <= n; i++) sum += m[i]
    printf "Music: %.1f LUFS integrated, %.1f LU under the median cue.\n", sum / n, median - sum / n
  }'
