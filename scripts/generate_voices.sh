#!/bin/sh
# Writes the soldiers' voice lines to assets/sounds/voices/ (checked in: small mono WAVs).
# Needs espeak-ng and sox (Debian packages of those names). Run from anywhere.
set -eu
out="$(dirname "$0")/../assets/sounds/voices"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# line NAME VOICE PITCH SPEED TEXT: spoken, band-limited like a shout over distance,
# 11025 Hz 16-bit mono, trimmed of silence.
line() {
    espeak-ng -v "$2" -p "$3" -s "$4" -a 180 -w "$tmp/raw.wav" "$5"
    sox "$tmp/raw.wav" -r 11025 -b 16 -c 1 "$out/$1.wav" gain -8 \
        highpass 250 lowpass 3400 compand 0.02,0.2 -60,-60,-30,-12,0,-6 -3 0 0.05 \
        silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -1
}

# The enemy: alerts when they spot you, taunts during the fight.
line alert_1 en-us+m3 35 165 "Contact! Over there!"
line alert_2 en-gb+m7 30 160 "Intruder! Open fire!"
line alert_3 en-us+m1 40 170 "I see him!"
line taunt_1 en-gb+m3 30 155 "You can't hide!"
line taunt_2 en-us+m7 35 160 "Keep firing!"
line taunt_3 en-us+m3 28 150 "Flank him!"
# The player's squad.
line friend_alert_1 en-us+m2 50 170 "Enemy spotted!"
line friend_alert_2 en-gb+m4 45 165 "Taking fire!"
line follow_1 en-us+m2 50 165 "Right behind you."
line follow_2 en-gb+m4 45 160 "On your six."
line stay_1 en-us+m2 50 160 "Holding here."
line stay_2 en-gb+m4 45 160 "I'll hold this position."
line move_1 en-us+m2 50 170 "Moving!"
line move_2 en-gb+m4 45 170 "On my way!"
line joke_1 en-us+m2 55 170 "Sir, if you keep poking me, I'm writing home about it."
line joke_2 en-gb+m4 50 165 "Is this a drill, or do you just like the sound of my voice?"
du -ch "$out"/*.wav | tail -1
