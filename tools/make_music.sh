#!/usr/bin/env bash
# Renders the game's three pieces of music from their scores:
# assets/scores/<name>.abc becomes assets/music/<name>.mp3.
#
#   ABC score --abc2midi--> MIDI --FluidSynth + General MIDI SoundFont--> WAV
#   --fold the tail onto the start, set the loudness--> MP3 (lame, gapless)
#
# The game plays each piece in an endless loop, so each is made an exact loop:
# the piece lasts a whole number of beats, and whatever still rings past its
# last beat (reverb, a string's release) is folded back onto its start, where
# the next pass of the loop would have heard it. lame's gapless header tells
# the decoder how much padding to drop, and the script checks the result:
# decoded, the MP3 has exactly the loop's length and no jump at the seam.
#
# Loudness is set by the broadcast measure (ITU-R BS.1770, ffmpeg's ebur128):
# the music sits 12 LU under the cues, below speech; see tools/loudness.sh.
#
# Only for re-rendering: the MP3s are committed and the build needs none of
# this. Installs what is missing from Debian's archive (as root or by sudo).
# Usage: tools/make_music.sh [name...]    (default: every score)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scores=$root/assets/scores
music=$root/assets/music
readonly soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
readonly rate=44100
# Integrated loudness of every piece; the cues sit near -16 LUFS.
readonly target_lufs=-28
readonly bitrate=128

install_missing() {
  local package missing=()
  for package in abcmidi fluidsynth fluid-soundfont-gm sox lame ffmpeg; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "make_music: installing ${missing[*]}"
  local as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "${missing[@]}"
}

sx() { sox -R -D -V1 "$@"; }

# loop_samples MIDI: the length of the loop, from the MIDI file's tempo and its
# last note-off rounded to the nearest beat (abc2midi starts notes a tick late).
loop_samples() {
  mftext "$1" | awk -v rate="$rate" '
    /division=/ { sub(/.*division=/, ""); division = $1 + 0 }
    /Tempo, microseconds-per-MIDI-quarter-note=/ {
      if (tempo) { print "make_music: one tempo per piece, please" > "/dev/stderr"; exit 1 }
      sub(/.*=/, ""); tempo = $1 + 0
    }
    /Note off/ { t = $1; sub(/Time=/, "", t); if (t + 0 > last) last = t + 0 }
    END {
      beats = int(last / division + 0.5)
      printf "%d\n", beats * tempo / 1e6 * rate + 0.5
    }'
}

# integrated_lufs FILE: the BS.1770 integrated loudness of a whole file.
integrated_lufs() {
  ffmpeg -nostats -hide_banner -i "$1" -af ebur128 -f null - 2>&1 \
    | awk '/Integrated loudness:/ { found = 1 } found && /I:/ { print $2; exit }'
}

# max_delta FILE: the largest step between two neighbouring samples.
max_delta() { sox "$1" -n stat 2>&1 | awk '/Maximum delta/ { print $3 }'; }

# check_seam NAME MP3 SAMPLES: decodes the MP3 as a player that honours the
# gapless header does and checks that it lasts exactly the loop, and that
# stepping from its last sample to its first jumps no further than the music
# itself does in the few milliseconds on either side.
check_seam() {
  local name=$1 mp3=$2 want=$3 decoded=$work/$1.decoded.wav got
  ffmpeg -nostats -hide_banner -loglevel error -i "$mp3" -c:a pcm_s16le "$decoded"
  got=$(soxi -s "$decoded")
  if ((got != want)); then
    echo "make_music: $name decodes to $got samples, not the loop's $want: not gapless" >&2
    exit 1
  fi
  # Each channel on its own: 220 samples (5 ms) before the seam, and after it.
  local channel across around worst_across=0 worst_around=0
  for channel in 1 2; do
    sx "$decoded" "$work/$name.end.wav" remix "$channel" trim "$((want - 220))s"
    sx "$decoded" "$work/$name.start.wav" remix "$channel" trim 0 220s
    sx "$work/$name.end.wav" "$work/$name.start.wav" "$work/$name.seam.wav"
    across=$(max_delta "$work/$name.seam.wav")
    around=$(awk -v a="$(max_delta "$work/$name.end.wav")" \
      -v b="$(max_delta "$work/$name.start.wav")" 'BEGIN { print (a > b ? a : b) }')
    if awk -v x="$across" -v y="$around" 'BEGIN { exit !(x > y * 1.5 + 0.001) }'; then
      echo "make_music: $name jumps by $across at its seam (around it: $around): it would click" >&2
      exit 1
    fi
    worst_across=$(awk -v a="$worst_across" -v b="$across" 'BEGIN { print (a > b ? a : b) }')
    worst_around=$(awk -v a="$worst_around" -v b="$around" 'BEGIN { print (a > b ? a : b) }')
  done
  echo "  seam: steps of up to $worst_across across the loop point, $worst_around around it"
}

# encode NAME GAIN_DB: the folded piece, at this gain, to 16 bits and MP3.
encode() {
  local name=$1 gain=$2
  sx "$work/$name.folded.wav" -b 16 -e signed-integer "$work/$name.final.wav" gain "$gain"
  lame --quiet --noreplaygain -m j -b "$bitrate" --cbr -q 2 "$work/$name.final.wav" \
    "$music/$name.mp3"
}

# render NAME: one score to one MP3.
render() {
  local name=$1 score=$scores/$1.abc
  local midi=$work/$name.mid full=$work/$name.full.wav
  [[ -f $score ]] || { echo "make_music: no score $score" >&2; exit 1; }
  abc2midi "$score" -o "$midi" -silent >/dev/null
  local samples
  samples=$(loop_samples "$midi")
  # Rendered in floating point so nothing clips before the level is set. The
  # synthesizer plays on until its last voice and reverb have died away.
  fluidsynth -n -i -q -O float -T wav -F "$full" -r "$rate" -g 0.4 \
    -o synth.reverb.active=1 -o synth.chorus.active=1 "$soundfont" "$midi" >/dev/null
  local rendered
  rendered=$(soxi -s "$full" 2>/dev/null)
  if ((rendered <= samples)); then
    echo "make_music: $name renders shorter than its loop" >&2
    exit 1
  fi
  # Fold: the start of the loop plus everything that rang on past its end.
  sx "$full" "$work/$name.head.wav" trim 0 "${samples}s"
  sx "$full" "$work/$name.tail.wav" trim "${samples}s"
  sx -m "$work/$name.head.wav" "$work/$name.tail.wav" "$work/$name.folded.wav" \
    trim 0 "${samples}s"
  # Level by integrated loudness, then to 16 bits and MP3.
  local lufs gain
  lufs=$(integrated_lufs "$work/$name.folded.wav")
  gain=$(awk -v t="$target_lufs" -v l="$lufs" 'BEGIN { printf "%.2f", t - l }')
  encode "$name" "$gain"
  # The encoder's low-pass shaves a little off the measure: correct once.
  local encoded
  encoded=$(integrated_lufs "$music/$name.mp3")
  gain=$(awk -v g="$gain" -v t="$target_lufs" -v l="$encoded" 'BEGIN { printf "%.2f", g + t - l }')
  encode "$name" "$gain"
  printf '%s: %d samples (%.1f s), %s LUFS as rendered, %+.2f dB, now %s LUFS\n' "$name" \
    "$samples" "$(awk -v s="$samples" -v r="$rate" 'BEGIN { print s / r }')" "$lufs" "$gain" \
    "$(integrated_lufs "$music/$name.mp3")"
  check_seam "$name" "$music/$name.mp3" "$samples"
}

install_missing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$music"

if (($# == 0)); then
  set -- begin game congratulations
fi
for name in "$@"; do
  render "$name"
done
