#!/usr/bin/env bash
# Synthesises the sixteen cues the game plays as assets/sounds/<cue>.wav.
# Everything is made here from sine, square, sawtooth, plucked-string and
# noise generators; nothing is sampled. (The music comes from its scores:
# tools/make_music.sh.)
#
# Cues: mono 44.1 kHz 16-bit, soft-edged so they never click.
#
# Needs sox. Run from anywhere; the output is deterministic.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sounds=$root/assets/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$sounds"

readonly rate=44100
# Work files are 32-bit float so that mixing never clips before the final level.
readonly work_format=(-r "$rate" -c 1 -e floating-point -b 32)

sx() { sox -R -D -V1 "$@"; }

# voice NAME LEN WAVE FREQ [effects...]: one synthesised voice.
voice() {
  local name=$1 len=$2 wave=$3 freq=$4
  shift 4
  sx -n "${work_format[@]}" "$work/$name.wav" synth "$len" "$wave" "$freq" "$@"
}

# noise NAME LEN COLOUR [effects...]: a burst of noise.
noise() {
  local name=$1 len=$2 colour=$3
  shift 3
  sx -n "${work_format[@]}" "$work/$name.wav" synth "$len" "$colour" "$@"
}

# bell NAME LEN NOTE: a struck tone — a quick strike settling into a gentle
# ring — with two softer overtones that fade first.
bell() {
  local name=$1 len=$2 freq
  freq=$(hz "$3")
  voice "$name.strike" "$len" sine "$freq" fade l 0.003 "$len" "$len"
  voice "$name.ring" "$len" sine "$freq" fade h 0.003 "$len" "$len"
  voice "$name.octave" "$len" sine "$(calc "$freq * 2")" fade l 0.002 "$len" "$len"
  voice "$name.twelfth" "$len" sine "$(calc "$freq * 3.01")" fade l 0.002 "$(calc "$len * 0.5")" \
    "$(calc "$len * 0.5")"
  mix "$name" "$name.strike:0.4" "$name.ring:0.25" "$name.octave:0.2" "$name.twelfth:0.1"
}

# pluck NAME LEN NOTE: a plucked string that dies away by itself.
pluck() {
  local name=$1 len=$2 note=$3
  voice "$name" "$len" pluck "$note" lowpass 5000 fade h 0.002 "$len" "$(calc "$len * 0.4")"
}

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# hz NOTE: the frequency of a note such as A4, F#5 or Eb3, or of a plain number.
hz() {
  awk -v n="$1" 'BEGIN {
    if (n ~ /^[0-9.]+$/) { printf "%.6f", n; exit }
    semis = index("C D EF G A B", substr(n, 1, 1)) - 1
    rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { semis++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { semis--; rest = substr(rest, 2) }
    printf "%.6f", 440 * 2 ^ ((semis - 9 + 12 * (rest - 4)) / 12)
  }'
}

# mix OUT PART[:VOLUME[:DELAY]]...: sums the parts, each started DELAY seconds in.
mix() {
  local out=$1 entry part volume delay
  shift
  local inputs=()
  for entry in "$@"; do
    IFS=: read -r part volume delay <<<"$entry"
    volume=${volume:-1}
    delay=${delay:-0}
    if [[ $delay != 0 ]]; then
      sx "$work/$part.wav" "$work/$part.at$delay.wav" pad "$delay"
      part=$part.at$delay
    fi
    inputs+=(-v "$volume" "$work/$part.wav")
  done
  if ((${#inputs[@]} == 2)); then
    sx "${inputs[@]}" "$work/$out.wav"
  else
    sx -m "${inputs[@]}" "$work/$out.wav"
  fi
}

# cue NAME PART PEAK_DB: writes the finished cue, peaking at PEAK_DB dBFS,
# with clean edges. The peaks differ so that the cues sound equally loud:
# each is set for about -16 LUFS by its loudest 400 ms (tools/loudness.sh),
# the most a cue can take is -1 dBFS. A steady blip needs a lower peak than a
# ringing bell, a short knock all it can get.
cue() {
  local name=$1 part=$2 peak=$3
  sx "$work/$part.wav" -b 16 -e signed-integer "$sounds/$name.wav" \
    fade h 0.002 -0 0.012 gain -n "$peak"
}

# ---------------------------------------------------------------------------
# Cues. Families help the ear: bells say "your turn", blips pick and put back
# cards for the exchange, noise is cards moving, low rough tones are refusals
# and bad news.

# start: a match begins — a whoosh sweeping up into a bright bell.
voice start.sweep 0.24 sine G4/G6 fade q 0.01 0.24 0.08
bell start.bell 0.26 G6
mix start.all start.sweep:0.5 start.bell:0.9:0.16
cue start start.all -6.9

# begin: a new hand is dealt — a quick riffle of card flicks.
parts=()
for i in 0 1 2 3 4 5; do
  noise begin.tick$i 0.018 whitenoise bandpass 3200 1.2q fade h 0.001 0.018 0.014
  parts+=("begin.tick$i:$(calc "1 - $i * 0.08"):$(calc "$i * 0.055 + 0.001")")
done
mix begin.all "${parts[@]}"
cue begin begin.all -2.8

# place: your turn, cards already lie on the table — a falling "ding-dong".
bell place.hi 0.26 E5
bell place.lo 0.27 C5
mix place.all place.hi place.lo::0.13
cue place place.all -6.2

# close: your turn to lead — one clear bell.
bell close.all 0.4 A5
cue close close.all -5.5

# putpig: the queen of spades lands — a low nasal grunt sliding down.
voice putpig.grunt 0.34 sawtooth 330:160 bandpass 800 0.8q lowpass 2000 tremolo 28 50 \
  fade h 0.02 0.34 0.12
cue putpig putpig.grunt -4.4

# putheart: the first heart of the hand — a sparkling high cascade.
bell putheart.1 0.18 B6
bell putheart.2 0.2 G#6
bell putheart.3 0.28 E6
mix putheart.all putheart.1 putheart.2::0.06 putheart.3::0.12
cue putheart putheart.all -7.8

# win1: you won the hand — a rising major arpeggio.
parts=()
notes=(C5 E5 G5 C6)
for i in 0 1 2 3; do
  pluck win1.n$i 0.6 "${notes[$i]}"
  voice win1.s$i 0.5 triangle "${notes[$i]}" fade h 0.005 0.5 0.4
  parts+=("win1.n$i:0.7:$(calc "$i * 0.12 + 0.001")" "win1.s$i:0.18:$(calc "$i * 0.12 + 0.001")")
done
mix win1.all "${parts[@]}"
cue win1 win1.all -7.9

# win2: you took every point card — a wider rising arpeggio into a full chord.
parts=()
notes=(C4 E4 G4 C5 E5 G5)
for i in 0 1 2 3 4 5; do
  pluck win2.n$i 0.5 "${notes[$i]}"
  parts+=("win2.n$i:0.6:$(calc "$i * 0.08 + 0.001")")
done
for note in C5 E5 G5 C6; do
  pluck win2.c$note 0.72 "$note"
  voice win2.p$note 0.72 triangle "$note" fade h 0.03 0.72 0.5
  parts+=("win2.c$note:0.5:0.48" "win2.p$note:0.12:0.48")
done
mix win2.all "${parts[@]}"
cue win2 win2.all -9.0

# lose1: another player won the hand — a slow falling minor line.
parts=()
notes=(G4 Eb4 C4)
for i in 0 1 2; do
  voice lose1.n$i 0.4 triangle "${notes[$i]}" fade h 0.02 0.4 0.3
  parts+=("lose1.n$i:0.8:$(calc "$i * 0.2 + 0.001")")
done
mix lose1.all "${parts[@]}"
cue lose1 lose1.all -9.6

# lose2: another player took every point card — a longer fall to a dark chord.
parts=()
notes=(C5 G4 Eb4 C4)
for i in 0 1 2 3; do
  voice lose2.n$i 0.36 triangle "${notes[$i]}" fade h 0.02 0.36 0.26
  parts+=("lose2.n$i:0.8:$(calc "$i * 0.16 + 0.001")")
done
for note in C3 G3 Eb4; do
  voice lose2.c$note 0.58 sawtooth "$note" lowpass 900 tremolo 5 30 fade h 0.04 0.58 0.42
  parts+=("lose2.c$note:0.35:0.62")
done
mix lose2.all "${parts[@]}"
cue lose2 lose2.all -9.4

# ban: refused — two short, harsh, low buzzes. Nothing else sounds like it.
# Two square waves a little apart beat against each other; the top is rounded
# off so that the buzz is rough without being piercing.
voice ban.a 0.09 square 110 lowpass 3500 fade h 0.003 0.09 0.008
voice ban.b 0.09 square 117 lowpass 3500 fade h 0.003 0.09 0.008
mix ban.buzz ban.a:0.5 ban.b:0.5
mix ban.all ban.buzz ban.buzz::0.14
cue ban ban.all -9.7

# click2: the cursor hit the first or last card — a hollow wooden knock.
voice click2.body 0.06 sine 1150 fade l 0.001 0.06 0.058
voice click2.ring 0.03 sine 2950 fade l 0.001 0.03 0.029
mix click2.all click2.body:0.8 click2.ring:0.3
cue click2 click2.all -1.0

# choose: a card picked for the exchange — a short blip going up.
voice choose.all 0.1 sine 660/990 fade h 0.008 0.1 0.03
cue choose choose.all -8.4

# cancel: a picked card put back — the same blip going down.
voice cancel.all 0.1 sine 990/660 fade h 0.008 0.1 0.03
cue cancel cancel.all -8.5

# exchange: cards change hands — three swishes and a closing bell.
parts=()
for i in 0 1 2; do
  noise exchange.swish$i 0.16 pinknoise bandpass "$((1500 + i * 500))" 0.7q \
    fade q 0.07 0.16 0.08
  parts+=("exchange.swish$i:0.6:$(calc "$i * 0.17 + 0.001")")
done
bell exchange.b1 0.5 C6
bell exchange.b2 0.5 G5
parts+=("exchange.b1:0.8:0.56" "exchange.b2:0.8:0.56")
mix exchange.all "${parts[@]}"
cue exchange exchange.all -3.7

# locate: your card is on the table — a soft slap with a little body.
noise locate.slap 0.04 whitenoise lowpass 2500 fade h 0.001 0.04 0.035
voice locate.body 0.09 sine 170 fade l 0.002 0.09 0.085
mix locate.all locate.slap:0.7 locate.body:0.6
cue locate locate.all -1.0

made_cues=("$sounds"/*.wav)
echo "Wrote ${#made_cues[@]} cues to $sounds"
