#!/usr/bin/env bash
# Synthesises the game's music and effects with sox and encodes them with lame:
#   make-sounds.sh <music-dir>
# main.mp3: a bright, gentle arpeggio loop; draw.mp3: a slower, calmer loop for painting;
# btn.mp3: a soft click; page.mp3: a page-turn swish. sox runs in repeatable mode (-R)
# and lame with fixed settings, so the same tools give the same bytes.
set -euo pipefail
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=22050
SOX=(sox -R -q)
calc() { awk "BEGIN { print $1 }"; }

# note <file> <seconds> <frequency> <voice>
note() {
  "${SOX[@]}" -n -r $rate -c 1 "$1" synth "$2" "$4" "$3" fade q 0.008 "$2" "$(calc "$2 * 0.8")"
}

# chord_track <name> <step seconds> <steps per chord> <voice> <pad gain> <chords...>
# Each chord is "root third fifth octave" in Hz; the arpeggio walks 1 2 3 4 3 2 ... over it
# and a soft pad holds the chord underneath.
chord_track() {
  local name=$1 step=$2 steps=$3 voice=$4 padgain=$5
  shift 5
  local parts=() c=0
  for chord in "$@"; do
    read -r f1 f2 f3 f4 <<<"$chord"
    local freqs=("$f1" "$f2" "$f3" "$f4" "$f3" "$f2" "$f3" "$f4")
    local notes=()
    for ((i = 0; i < steps; i++)); do
      local f=${freqs[$((i % 8))]}
      note "$tmp/$name-$c-$i.wav" "$step" "$f" "$voice"
      notes+=("$tmp/$name-$c-$i.wav")
    done
    "${SOX[@]}" "${notes[@]}" "$tmp/$name-arp-$c.wav"
    local len
    len=$(calc "$step * $steps")
    "${SOX[@]}" -n -r $rate -c 3 "$tmp/$name-pad3-$c.wav" synth "$len" sine "$(calc "$f1 / 2")" \
      sine "$f2" sine "$f3" tremolo 0.5 20 fade t 0.4 "$len" 0.6
    "${SOX[@]}" "$tmp/$name-pad3-$c.wav" -c 1 "$tmp/$name-pad-$c.wav" remix - gain "$padgain"
    parts+=("$tmp/$name-arp-$c.wav")
    pads+=("$tmp/$name-pad-$c.wav")
    c=$((c + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$tmp/$name-arp.wav"
  "${SOX[@]}" "${pads[@]}" "$tmp/$name-pads.wav"
  local total
  total=$(soxi -D "$tmp/$name-arp.wav")
  "${SOX[@]}" -m -v 0.8 "$tmp/$name-arp.wav" -v 0.6 "$tmp/$name-pads.wav" "$tmp/$name.wav" \
    reverb 45 50 80 lowpass 5000 gain -n -3 fade t 0.02 "$total" 1.5
}

encode() {
  lame --quiet -m m -b "$3" --resample 22.05 --noreplaygain "$1" "$2"
}

# C  Am  F  G, four times: 16 chords of 2.5 s = 40 s
C="261.63 329.63 392.00 523.25"; Am="220.00 261.63 329.63 440.00"
F="174.61 220.00 261.63 349.23"; G="196.00 246.94 293.66 392.00"
pads=()
chord_track main 0.3125 8 pluck -14 "$C" "$Am" "$F" "$G" "$C" "$Am" "$F" "$G" \
  "$C" "$Am" "$F" "$G" "$C" "$Am" "$F" "$G"
encode "$tmp/main.wav" "$out/main.mp3" 64

# Fmaj  Dm  Bb  C, slower and in sine: 12 chords of 4 s = 48 s
Fm="174.61 220.00 261.63 329.63"; Dm="146.83 174.61 220.00 293.66"
Bb="116.54 146.83 174.61 233.08"; Cc="130.81 164.81 196.00 261.63"
pads=()
chord_track draw 0.5 8 sine -12 "$Fm" "$Dm" "$Bb" "$Cc" "$Fm" "$Dm" "$Bb" "$Cc" "$Fm" "$Dm" "$Bb" "$Cc"
encode "$tmp/draw.wav" "$out/draw.mp3" 64

# a soft wooden click: a short rising blip over a tiny knock
"${SOX[@]}" -n -r $rate -c 1 "$tmp/blip.wav" synth 0.08 sine 660-1320 fade q 0.003 0.08 0.07 gain -8
"${SOX[@]}" -n -r $rate -c 1 "$tmp/knock.wav" synth 0.08 pluck 220 fade q 0.001 0.08 0.07 gain -10
"${SOX[@]}" -m "$tmp/blip.wav" "$tmp/knock.wav" "$tmp/btn.wav" gain -n -4 pad 0 0.05
encode "$tmp/btn.wav" "$out/btn.mp3" 64

# a page-turn swish: band-passed noise that swells and falls
"${SOX[@]}" -n -r $rate -c 1 "$tmp/swish.wav" synth 0.42 pinknoise sinc 900-5500 \
  fade h 0.16 0.42 0.24 gain -n -6 pad 0 0.05
encode "$tmp/swish.wav" "$out/page.mp3" 64
