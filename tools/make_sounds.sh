#!/usr/bin/env bash
# Makes every sound of the demo game and the audio test fixtures with sox.
# All sounds are synthesised here, so they carry no third-party licence.
# Rerun after changing a recipe: bash tools/make_sounds.sh
set -euo pipefail
cd "$(dirname "$0")/.."

snd=assets/audio/sound
mus=assets/audio/music
amb=assets/audio/ambient
env=assets/audio/environmental
fix=tests/data/audio
mkdir -p "$snd" "$mus" "$amb" "$env" "$fix"

# sox writes a comment and no date, so reruns give the same bytes.
s() { sox -D -R "$@"; }

# Effects (short, WAV 16-bit mono 44.1 kHz).
s -n -r 44100 -c 1 -b 16 "$snd/click.wav" synth 0.04 square 1800 fade 0 0.04 0.03 vol 0.5
s -n -r 44100 -c 1 -b 16 "$snd/click_soft.wav" synth 0.05 sine 900 fade 0 0.05 0.04 vol 0.4
s -n -r 44100 -c 1 -b 16 "$snd/pickup.wav" synth 0.12 sine 880 : synth 0.25 sine 1320 fade 0 0.25 0.2 vol 0.6
s -n -r 44100 -c 1 -b 16 "$snd/wrong.wav" synth 0.25 sine 110 fade 0 0.25 0.2 vol 0.8
s -n -r 44100 -c 1 -b 16 "$snd/door.wav" synth 1.2 sawtooth 70-140 vol 0.5 tremolo 9 60 fade 0.1 1.2 0.4 lowpass 900
# The menu clock's strike: two bell notes, the second lower, ringing out.
s -n -r 44100 -c 1 -b 16 "$snd/chime.wav" synth 0.6 pluck 784 fade 0 0.6 0.5 : synth 1.2 pluck 523.3 fade 0 1.2 1.0 vol 0.7
# A coin's ring, and the workshop cat's meow: a rising then falling
# sawtooth through a band-pass, like a voice.
s -n -r 44100 -c 1 -b 16 "$snd/coin.wav" synth 0.06 sine 2400 : synth 0.3 sine 3200 fade 0 0.3 0.25 vol 0.5
s -n -r 44100 -c 1 -b 16 "$snd/meow.wav" synth 0.22 sawtooth 480-820 : synth 0.4 sawtooth 820-430 fade 0.02 0.4 0.25 sinc 400-2500 vol 0.7
s -n -r 44100 -c 1 -b 16 "$snd/tick.wav" synth 0.02 whitenoise vol 0.5 highpass 3000 fade 0 0.02 0.015
# The fire round's gun: a shot (a burst of noise dying in a low thud) and a
# reload (three cylinder clicks, then the cock of the hammer).
s -n -r 44100 -c 1 -b 16 "$snd/shot.wav" synth 0.25 brownnoise fade 0 0.25 0.22 lowpass 2200 vol 0.9
s -n -r 44100 -c 1 -b 16 "$snd/reload.wav" synth 0.015 square 2600 pad 0 0.1 repeat 2 : synth 0.03 whitenoise vol 0.5 highpass 1800 fade 0 0.03 0.02
# The study clock: twelve seconds of ticks, one at the start of each second
# (Ogg Vorbis); the clock's minute hand moves in step with it.
s -n -r 44100 -c 1 "$snd/clock_ticking.ogg" synth 0.03 whitenoise vol 0.5 highpass 2500 fade 0 0.03 0.02 pad 0 0.97 repeat 11

# Music loops (Ogg Vorbis stereo): four bars of slow chords.
chord() { # file length freqs...
  local out=$1 len=$2; shift 2
  local parts=()
  for f in "$@"; do parts+=(sine "$f"); done
  s -n -r 44100 -c 2 "$out" synth "$len" "${parts[@]}" fade 0.2 "$len" 0.3
}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
chord "$tmp/c1.wav" 2 261.6 329.6 392.0
chord "$tmp/c2.wav" 2 220.0 261.6 329.6
chord "$tmp/c3.wav" 2 174.6 220.0 261.6
chord "$tmp/c4.wav" 2 196.0 246.9 293.7
s "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/c4.wav" -C 3 "$mus/calm.ogg" vol 0.3
chord "$tmp/t1.wav" 1 110.0 155.6
chord "$tmp/t2.wav" 1 116.5 164.8
s "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t1.wav" "$tmp/t2.wav" -C 3 "$mus/tense.ogg" tremolo 4 40 vol 0.3

# Ambient set of the first room: a clock and rain, plus a floor creak.
s -n -r 44100 -c 1 "$amb/ticking.ogg" synth 0.03 whitenoise vol 0.4 highpass 2500 fade 0 0.03 0.02 pad 0 0.97 repeat 3
s -n -r 44100 -c 2 "$amb/rain.ogg" synth 6 pinknoise vol 0.25 lowpass 3000 fade 1 6 1
s -n -r 44100 -c 1 "$amb/creak.ogg" synth 0.6 sawtooth 90-60 vol 0.4 tremolo 23 80 lowpass 700 fade 0.05 0.6 0.2

# Test fixtures: a one-second 440 Hz tone; four seconds of noise cut at 60%,
# and the same with garbage in the middle of its audio pages.
s -n -r 44100 -c 1 "$fix/tone_1s.ogg" synth 1 sine 440 vol 0.5
s -n -r 44100 -c 1 "$tmp/tone_4s.ogg" synth 4 pinknoise vol 0.3
python3 - "$tmp/tone_4s.ogg" "$fix/noise_truncated.ogg" "$fix/noise_corrupt.ogg" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(data[:len(data) * 6 // 10])
damaged = bytearray(data)
for i in range(len(data) * 4 // 10, len(data) * 5 // 10):
    damaged[i] = (damaged[i] * 73 + 41) & 0xFF
open(sys.argv[3], 'wb').write(bytes(damaged))
PY
s -n -r 22050 -c 2 -b 16 "$fix/tone_stereo_22k.wav" synth 0.5 sine 440 vol 0.5
echo "sounds written"
