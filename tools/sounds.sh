#!/usr/bin/env bash
# Makes the demo's sounds (content/sound) and music (content/music) from nothing but SoX's synthesiser, and
# encodes them to MP3 with LAME, so they are reproducible from this file. Run through `tools/dev.sh art`, which
# installs sox and lame first; or directly: tools/sounds.sh [content folder].
#
# Each sound is one line below: its file, what it is, and the SoX effects that make it. Each tune is a few
# voices of notes ("C4:1" is C in octave 4 for one beat, "r:1" a beat of rest) looped once over four bars.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONTENT="${1:-$ROOT/content}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
RATE=44100
# -R: SoX's noise and dither use the same random numbers on every run.
SOX=(sox -R -V1)

# Frequency in Hz of a note name such as A4, C#3 or Bb2.
freq() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ");
    letter = substr(n, 1, 1); rest = substr(n, 2); acc = "";
    if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { acc = substr(rest, 1, 1); rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == letter) idx = i - 1;
    if (acc == "#") idx++; if (acc == "b") idx--;
    semis = idx - 9 + (rest - 4) * 12;
    printf "%.3f", 440 * exp(semis / 12 * log(2));
  }'
}

# voice OUT WAVE BEAT_SECONDS GAIN NOTES...: one line of notes, each faded in and out, one after another.
voice() {
  local out="$1" wave="$2" beat="$3" gain="$4"
  shift 4
  local parts=() i=0 note name beats dur
  for note in "$@"; do
    name="${note%%:*}"
    beats="${note##*:}"
    dur="$(awk -v b="$beats" -v s="$beat" 'BEGIN { printf "%.4f", b * s }')"
    i=$((i + 1))
    local piece="$WORK/${out##*/}.$i.wav"
    if [ "$name" = r ]; then
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$piece" trim 0 "$dur"
    else
      "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$piece" synth "$dur" "$wave" "$(freq "$name")" \
        fade q 0.01 "$dur" "$(awk -v d="$dur" 'BEGIN { printf "%.4f", d * 0.35 }')" gain "$gain"
    fi
    parts+=("$piece")
  done
  "${SOX[@]}" "${parts[@]}" "$out"
}

# mp3 WAV OUT BITRATE: mono MP3, no replay-gain analysis (that would only add a tag).
mp3() {
  mkdir -p "$(dirname "$2")"
  lame --quiet --noreplaygain -m m -b "$3" "$1" "$2"
}

# sound NAME SECONDS... : the effect chain after "sox -n" makes the sound; it is normalised to -3 dB.
sound() {
  local name="$1"
  shift
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$WORK/$name.wav" "$@" gain -n -3
  mp3 "$WORK/$name.wav" "$CONTENT/sound/$name.mp3" 64
}

# Two short notes joined: a chime up or down.
chime() {
  local name="$1" a="$2" b="$3"
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$WORK/$name.1.wav" synth 0.08 sine "$a" fade q 0.005 0.08 0.03
  "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$WORK/$name.2.wav" synth 0.16 sine "$b" fade q 0.005 0.16 0.12
  "${SOX[@]}" "$WORK/$name.1.wav" "$WORK/$name.2.wav" "$WORK/$name.wav" gain -n -3
  mp3 "$WORK/$name.wav" "$CONTENT/sound/$name.mp3" 64
}

chime sys_open 660 990
chime sys_close 880 587
sound sys_fanye synth 0.22 pinknoise band 3000 1500 fade q 0.02 0.22 0.15 tremolo 30 40
sound sys_power_change synth 0.45 sine 400-1400 synth 0.45 sine amod 12 fade q 0.01 0.45 0.2
sound collect synth 0.4 pluck 1320 synth 0.4 sine fmod 8 fade q 0.005 0.4 0.3 echo 0.8 0.7 60 0.4
sound chest synth 0.12 brownnoise lowpass 300 fade q 0.005 0.12 0.08 pad 0 0.4 synth 0.52 pluck mix 784 fade q 0.005 0.52 0.3
sound step_grass synth 0.12 pinknoise highpass 2500 fade q 0.005 0.12 0.1
sound step_water synth 0.2 whitenoise band 900 600 tremolo 25 80 fade q 0.01 0.2 0.15
sound step_snow synth 0.16 brownnoise highpass 800 fade q 0.01 0.16 0.12
sound baoguo_tanchubaoguo synth 0.3 sine 523-1046 synth 0.3 sine amod 20 fade q 0.005 0.3 0.2
sound baoguo_diaorubaoguo synth 0.08 brownnoise lowpass 400 fade q 0.002 0.08 0.06 pad 0 0.22 synth 0.3 pluck mix 1175 fade q 0.005 0.3 0.2
sound skill_hit synth 0.18 brownnoise lowpass 900 synth 0.18 square mix 110 fade q 0.002 0.18 0.15
sound skill_magic synth 0.6 sine 600-1800 synth 0.6 sine amod 18 echo 0.8 0.6 90 0.5 fade q 0.01 0.6 0.35
sound skill_heal synth 0.6 sine 523 synth 0.6 sine mix 784 fade q 0.05 0.6 0.4 tremolo 6 40
# The counters: a quick tick while a number counts; coins falling when the add buttons open the shop.
sound sys_number_change synth 0.05 square 1800 fade q 0.002 0.05 0.04 repeat 3
sound sys_jinbiluodi synth 0.06 pluck 2093 fade q 0.002 0.06 0.05 pad 0 0.03 synth 0.08 pluck mix 1568 fade q 0.002 0.08 0.06 echo 0.8 0.6 40 0.5

# tune NAME BEAT_SECONDS MELODY_WAVE "melody" "bass" "chords": the three voices mixed and faded at the ends so
# the loop joins without a click.
tune() {
  local name="$1" beat="$2" wave="$3" melody="$4" bass="$5" pad="$6"
  # shellcheck disable=SC2086
  voice "$WORK/$name.melody.wav" "$wave" "$beat" -6 $melody
  # shellcheck disable=SC2086
  voice "$WORK/$name.bass.wav" triangle "$beat" -9 $bass
  # shellcheck disable=SC2086
  voice "$WORK/$name.pad.wav" sine "$beat" -16 $pad
  "${SOX[@]}" -m "$WORK/$name.melody.wav" "$WORK/$name.bass.wav" "$WORK/$name.pad.wav" "$WORK/$name.wav" \
    fade q 0.02 -0 0.05 gain -n -3
  mp3 "$WORK/$name.wav" "$CONTENT/music/$name.mp3" 96
}

# The title: calm, in C major.
tune bgm_denglu 0.5 pluck \
  "E4:1 G4:1 C5:2 B4:1 G4:1 A4:2 F4:1 A4:1 C5:2 B4:1 G4:1 E4:2 E4:1 G4:1 C5:2 D5:1 B4:1 C5:2 r:2 G4:2 C5:4" \
  "C3:4 A2:4 F2:4 G2:4 C3:4 G2:4 F2:4 C3:4" \
  "E4:4 C4:4 A3:4 B3:4 E4:4 D4:4 C4:4 E4:4"
# The town: bright and walking, in G major.
tune bgm_town 0.4 pluck \
  "G4:1 B4:1 D5:1 B4:1 C5:1 A4:1 F#4:2 G4:1 B4:1 D5:1 G5:1 F#5:1 D5:1 B4:2 C5:1 E5:1 A4:1 C5:1 B4:1 G4:1 D4:2 E4:1 F#4:1 A4:1 C5:1 B4:2 G4:2" \
  "G2:2 D3:2 C3:2 D3:2 G2:2 D3:2 G2:2 D3:2 A2:2 E3:2 G2:2 D3:2 C3:2 D3:2 G2:4" \
  "B3:4 A3:4 B3:4 B3:4 C4:4 B3:4 A3:4 B3:4"
# Battle: quick, in A minor.
tune bgm_battle 0.25 square \
  "A4:1 A4:1 C5:1 A4:1 E5:2 D5:1 C5:1 B4:1 B4:1 D5:1 B4:1 G5:2 F5:1 E5:1 A4:1 A4:1 C5:1 A4:1 E5:2 D5:1 C5:1 B4:1 C5:1 D5:1 E5:1 A4:4" \
  "A2:2 A2:2 A2:2 A2:2 G2:2 G2:2 G2:2 G2:2 F2:2 F2:2 F2:2 F2:2 E2:2 E2:2 A2:4" \
  "C4:8 B3:8 A3:8 E4:8"
# The boss: slow and heavy, in D minor.
tune bgm_boss 0.3 sawtooth \
  "D4:2 F4:1 D4:1 A4:2 G#4:2 G4:1 F4:1 E4:2 D4:2 r:2 D4:2 F4:1 A4:1 D5:2 C5:2 Bb4:1 A4:1 G4:2 A4:4" \
  "D2:2 D2:2 D2:2 D2:2 Bb1:2 Bb1:2 A1:2 A1:2 D2:2 D2:2 G1:2 G1:2 A1:2 A1:2 D2:4" \
  "F3:8 D3:8 F3:8 E3:8"
# The home hub: slow and warm, in F major.
tune bgm_mogu 0.45 pluck \
  "F4:1 A4:1 C5:2 Bb4:1 A4:1 G4:2 A4:1 C5:1 F5:2 E5:1 C5:1 D5:2 Bb4:1 D5:1 C5:2 A4:1 G4:1 F4:4" \
  "F2:4 C3:4 Bb2:4 C3:4 F2:4 Bb2:4 C3:4 F2:4" \
  "A3:4 G3:4 F3:4 E3:4 A3:4 D4:4 E4:4 A3:4"

write_sources() {
  local folder="$1"
  shift
  {
    echo "Files of this folder made by tools/sounds.sh from SoX's synthesiser and encoded with LAME; the script"
    echo "holds the recipe of each. They are the project's own work, under the same terms as its source code."
    echo "Regenerate them with: tools/dev.sh art"
    echo
    for f in "$@"; do
      echo "$f: synthesised by tools/sounds.sh"
    done
  } >"$CONTENT/$folder/SOURCES.txt"
}
write_sources sound sys_open.mp3 sys_close.mp3 sys_fanye.mp3 sys_power_change.mp3 collect.mp3 chest.mp3 \
  baoguo_tanchubaoguo.mp3 baoguo_diaorubaoguo.mp3 step_grass.mp3 step_water.mp3 step_snow.mp3 skill_hit.mp3 \
  skill_magic.mp3 skill_heal.mp3 sys_number_change.mp3 sys_jinbiluodi.mp3
write_sources music bgm_denglu.mp3 bgm_town.mp3 bgm_battle.mp3 bgm_boss.mp3 bgm_mogu.mp3
echo "tools/sounds.sh: wrote the sounds under $CONTENT/sound and the music under $CONTENT/music"
