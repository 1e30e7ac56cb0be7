#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Generates the fourteen wave files of the game into assets/sounds/, or of a further language
# into assets/sounds/CODE/.
#
# Speech: an announcer in Festival (menu words, levels, the player's cues and two of the outcomes)
# and eSpeak NG for the computer's own voice. Each language's words and voices are in
# tools/sounds/voice-CODE.sh: for Czech, the game's own language, the Brailcom voice "machac" and
# "cs+m3"; for English the US voice "slt" and "en-us+m3". The jingles and where each word starts
# over its jingle are the same in every language.
# Jingles: synthesised with sox. Output: 16-bit PCM, mono, 22050 Hz, trimmed, every file brought
# to one common RMS level with its peak below -1 dBFS.
#
# Repeatable: Festival's voices run without random intonation and timing, and sox runs with a
# fixed random seed (SOX_OPTS=-R), so two runs give byte-identical files.
#
# Words that are heard: each cue's word, as the player hears it over its jingle, is scored for
# intelligibility against the word alone (STOI, tools/sounds/stoi.py: 1 is the word unharmed, about
# 0.75 the word under white noise of its own level). The score goes into the table of cues, and
# the run fails when a cue scores below min_stoi.
#
# Needs: festival, the language's voice (festival-czech festvox-czech-machac; festvox-us-slt-hts),
# espeak-ng sox iconv, and python3 with python3-numpy and python3-scipy for the score and the trim;
# for English, pocketsphinx pocketsphinx-en-us, which hears each of the announcer's words.
# Usage: tools/make-sounds.sh [--lang CODE] [output-folder]
#   CODE: cs (the default) into assets/sounds/, any other into assets/sounds/CODE/
set -euo pipefail
export LC_ALL=C
export SOX_OPTS=-R

root=$(cd "$(dirname "$0")/.." && pwd)
lang=cs
if [ "${1:-}" = --lang ]; then
  lang=${2:?make-sounds: --lang needs a language code}
  shift 2
fi
voice_file=$root/tools/sounds/voice-$lang.sh
[ -f "$voice_file" ] || { echo "make-sounds: no $voice_file for language '$lang'" >&2; exit 2; }
if [ "$lang" = cs ]; then
  out=${1:-$root/assets/sounds}
else
  out=${1:-$root/assets/sounds/$lang}
fi
rate=22050
# Every cue ends at target_rms_db, unless some cue's peak would then pass peak_ceiling_db: then all
# go down together (a voice's file may set its own ceiling). Before mixing, speech sits a few dB above the jingles so the words stay clear.
target_rms_db=-17
peak_ceiling_db=-1.5
speech_rms_db=-20
jingle_rms_db=-24
min_stoi=0.95
# A voice's file may set keep_above_db: the trim then keeps everything of a word above that level
# below its peak (tools/sounds/trim.py); else it cuts at 40 dB below the peak (sox's silence).
keep_above_db=
# A voice's file may name a speech recogniser's model of its language (pocketsphinx's), which then
# hears each of the announcer's words (see below).
recogniser_model=
recogniser_dictionary=
recogniser_packages=
# Every language's cue within this many dB (RMS) of the same cue in Czech.
max_level_difference_db=0.5

# The language's words and voices: cue NAME WORDS SPEAKER PACE for each of the fourteen cues.
names=(novahra autor helpp konec amater pokrocily profesional YES no pYES pno hvitez pvitez plichta)
declare -A words speaker pace
cue() { words[$1]=$2 speaker[$1]=$3 pace[$1]=$4; }
# shellcheck source=SCRIPTDIR/sounds/voice-cs.sh
source "$voice_file"
for n in "${names[@]}"; do
  [ -n "${words[$n]:-}" ] || { echo "make-sounds: $voice_file gives no words for $n" >&2; exit 2; }
done

for tool in festival espeak-ng sox iconv awk python3; do
  command -v "$tool" >/dev/null || {
    echo "make-sounds: '$tool' is missing (apt-get install $lang_packages sox python3-numpy python3-scipy)" >&2
    exit 1
  }
done
python3 -c 'import numpy, scipy' 2>/dev/null || {
  echo "make-sounds: python3 lacks numpy or scipy (apt-get install python3-numpy python3-scipy)" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Intermediate files: 32-bit float, mono, one rate, so nothing clips before the last step.
F=(-r "$rate" -c 1 -e floating-point -b 32)

# stat FILE: prints "RMS-dB PEAK-dB" of FILE.
stat() {
  sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ {r = $4} /^Pk lev dB/ {p = $4} END {print r, p}'
}

# level FILE DB: brings FILE to an RMS level of DB dBFS, in place.
level() {
  local rms
  read -r rms _ < <(stat "$1")
  sox "$1" "${F[@]}" "$work/level.wav" gain "$(awk -v l="$2" -v r="$rms" 'BEGIN { printf "%.3f", l - r }')"
  mv "$work/level.wav" "$1"
}

# tidy IN OUT: one rate and channel, silence trimmed at both ends, lightly compressed, with a short
# fade at each end so the cut never clicks. Where the voice's file sets keep_above_db, all of the
# word louder than that below its peak is kept, with a margin of silence either side that takes the
# fades (tools/sounds/trim.py), and the run fails when the word that comes out lost any of it: a
# consonant's burst or hiss lies 35-50 dB down (the /kw/ and /t/ of "Quit.", the /st/ of "Missed."),
# which a cut at 40 dB took. Else it cuts at 40 dB below the peak, where lower down lies the
# recording noise of the voice's pauses.
tidy() {
  # Three all-pass filters turn the phase of the voice's lopsided glottal pulses: it sounds the
  # same, but its peaks drop by about 3 dB.
  sox "$1" "${F[@]}" "$work/tidy.wav" remix - vol 0.5 rate -v "$rate" \
    allpass 100 1q allpass 200 1q allpass 400 1q norm -1
  if [ -n "$keep_above_db" ]; then
    python3 "$root/tools/sounds/trim.py" trim "$work/tidy.wav" "$work/trimmed.wav" "$keep_above_db"
    sox "$work/trimmed.wav" "${F[@]}" "$work/faded.wav" fade q 0.004 -0 0.02
    python3 "$root/tools/sounds/trim.py" check "$work/tidy.wav" "$work/faded.wav" "$keep_above_db"
    compress "$work/faded.wav" "$2"
  else
    sox "$work/tidy.wav" "${F[@]}" "$work/trimmed.wav" \
      silence 1 0.004 -40d reverse silence 1 0.004 -40d reverse
    compress "$work/trimmed.wav" "$2" fade q 0.004 -0 0.02
  fi
  level "$2" "$speech_rms_db"
}

# compress IN OUT [EFFECTS...]: a gentle 2:1 compressor above -30 dB with a 2 ms look-ahead evens
# the syllables and tames the plosive peaks, so the words carry at a moderate level; below -30 dB
# it leaves the word as it is.
compress() {
  local i=$1 o=$2
  shift 2
  sox "$i" "${F[@]}" "$o" compand 0.002,0.08 -80,-80,-30,-30,0,-15 0 -90 0.002 "$@"
}

# announcer NAME TEXT [STRETCH]: the announcer says TEXT (UTF-8); STRETCH < 1 speaks faster.
announcer() {
  local name=$1 text=$2 stretch=${3:-1.0}
  {
    festival_voice
    echo "(Parameter.set 'Duration_Stretch $stretch)"
    echo "(utt.save.wave (SynthText \"$text\") \"$work/raw-$name.wav\" 'riff)"
  } | iconv -f UTF-8 -t "$festival_encoding" >"$work/say-$name.scm"
  festival -b "$work/say-$name.scm"
  tidy "$work/raw-$name.wav" "$work/speech-$name.wav"
}

# computer NAME TEXT [WORDS-PER-MINUTE]: the computer's voice says TEXT.
computer() {
  local name=$1 text=$2 speed=${3:-165}
  espeak-ng -v "$computer_voice" -s "$speed" -p 38 -w "$work/raw-$name.wav" "$text"
  tidy "$work/raw-$name.wav" "$work/speech-$name.wav"
}

# tone OUT DUR WAVE FREQ [EFFECTS...]: one synthesised note (or sweep, FREQ like 600-300).
tone() {
  local o=$1 dur=$2 wave=$3 freq=$4
  shift 4
  sox -n "${F[@]}" "$o" synth "$dur" "$wave" "$freq" vol 0.5 "$@"
}

# brass OUT DUR NOTE...: a bright, slightly detuned sawtooth chord with a soft attack.
brass() {
  local o=$1 dur=$2
  shift 2
  local partials=()
  for n in "$@"; do partials+=(sawtooth "$n" sawtooth "$n"); done
  sox -n -r "$rate" "$work/brass.wav" synth "$dur" "${partials[@]}" remix - vol 0.5 \
    lowpass 2200 lowpass 3500 fade q 0.02 -0 0.06
  # A chorus-like thickening: mix with a copy raised by four cents.
  sox "$work/brass.wav" "$work/brass-bent.wav" pitch 4
  sox -m "$work/brass.wav" "$work/brass-bent.wav" "${F[@]}" "$o" norm -3
}

# at OUT BASE [FILE OFFSET]...: mixes FILEs over BASE, each starting OFFSET seconds in.
at() {
  local o=$1
  shift
  local inputs=()
  while [ $# -ge 2 ]; do
    inputs+=(-v 1 "|sox $1 -p pad $2")
    shift 2
  done
  sox -m "${inputs[@]}" "${F[@]}" "$o"
}

# chain OUT FILE...: plays the FILEs one after another.
chain() {
  local o=$1
  shift
  sox "$@" "${F[@]}" "$o"
}

J=$work # jingle folder

# --- Jingles -------------------------------------------------------------------------------
# Player's pair: a bright plucked arpeggio up a C major chord, with a high glint on top. The chord
# is cut short with a quick fade, so that it does not ring on under the word.
sox -n -r "$rate" "$J/yes-pluck.wav" synth 0.55 pluck C5 pluck E5 pluck G5 pluck C6 \
  delay 0 0.055 0.11 0.165 remix - vol 0.5 fade q 0 0.45 0.2
tone "$J/yes-glint.wav" 0.25 sine E7 fade q 0.005 -0 0.22 vol 0.25 pad 0.2
at "$J/j-yes.wav" "$J/yes-pluck.wav" 0 "$J/yes-glint.wav" 0

# Player's miss: a soft triangle sliding down a fifth, then a lower second note.
tone "$J/no-a.wav" 0.16 triangle 587-440 fade q 0.01 -0 0.05
tone "$J/no-b.wav" 0.26 triangle 392-262 fade q 0.01 -0 0.15 tremolo 9 40
chain "$J/j-no.wav" "$J/no-a.wav" "$J/no-b.wav"

# Computer's pair: three quick square beeps going up.
for f in 880 1175 1760; do
  tone "$J/py-$f.wav" 0.055 square "$f" lowpass 3500 fade q 0.004 -0 0.012 pad 0 0.02
done
chain "$J/j-pyes.wav" "$J/py-880.wav" "$J/py-1175.wav" "$J/py-1760.wav"

# Computer's miss: two falling beeps and a low buzz.
for f in 660 440; do
  tone "$J/pn-$f.wav" 0.06 square "$f" lowpass 3000 fade q 0.004 -0 0.015 pad 0 0.02
done
sox -n -r "$rate" "$J/pn-buzz.wav" synth 0.24 sawtooth 104 sawtooth 107 remix - vol 0.5 \
  lowpass 1400 tremolo 22 60 fade q 0.01 -0 0.08
chain "$J/j-pno.wav" "$J/pn-660.wav" "$J/pn-440.wav" "$J/pn-buzz.wav"

# Player wins: a fanfare, three quick G's and a long C major chord.
for i in 1 2 3; do brass "$J/fan-$i.wav" 0.11 G4 && sox "$J/fan-$i.wav" "$J/fan-$i-p.wav" pad 0 0.02; done
brass "$J/fan-chord.wav" 0.62 C5 E5 G5 C4
chain "$J/j-win.wav" "$J/fan-1-p.wav" "$J/fan-2-p.wav" "$J/fan-3-p.wav" "$J/fan-chord.wav"

# Computer wins: a mocking descending "wah wah wah waaah".
brass "$J/sad-1.wav" 0.19 A#3
brass "$J/sad-2.wav" 0.19 A3
brass "$J/sad-3.wav" 0.19 G#3
brass "$J/sad-4.wav" 0.55 G3
sox "$J/sad-4.wav" "$J/sad-4w.wav" tremolo 6 45 fade q 0 -0 0.2
chain "$J/j-lose.wav" "$J/sad-1.wav" "$J/sad-2.wav" "$J/sad-3.wav" "$J/sad-4w.wav"

# Draw: a plain two-note chime, neither up nor down, short enough to be gone when the word starts.
sox -n -r "$rate" "$J/draw-a.wav" synth 0.35 pluck A4 pluck E5 remix - vol 0.5 fade q 0 -0 0.25
at "$J/j-draw.wav" "$J/draw-a.wav" 0 "$J/draw-a.wav" 0.16

for j in yes no pyes pno win lose draw; do level "$J/j-$j.wav" "$jingle_rms_db"; done

# --- Speech --------------------------------------------------------------------------------
for n in "${names[@]}"; do
  "${speaker[$n]}" "$n" "${words[$n]}" "${pace[$n]}"
done

# --- Words heard as themselves -------------------------------------------------------------------
# A speech recogniser nobody here wrote (pocketsphinx, with its own acoustic model of the language)
# hears each of the announcer's words alone, choosing among the fourteen phrases of the cues: each
# must come out as itself. A word that lost its first or last consonant is heard as another (the
# -40 dB trim gave "you won" for "Missed."). Where the voice's file names no model, as for Czech,
# which pocketsphinx has none of, the check is not made.
if [ -n "$recogniser_model" ]; then
  if ! command -v pocketsphinx_continuous >/dev/null || [ ! -d "$recogniser_model" ]; then
    echo "make-sounds: pocketsphinx or its model is missing (apt-get install $recogniser_packages)" >&2
    exit 1
  fi
  phrase() { # the words as the recogniser spells them
    echo "$1" | tr '[:upper:]' '[:lower:]' | tr -d '.!,?'
  }
  {
    echo "#JSGF V1.0;"
    echo "grammar cues;"
    printf 'public <cue> = '
    for n in "${names[@]}"; do
      [ "$n" = "${names[0]}" ] || printf ' | '
      printf '%s' "$(phrase "${words[$n]}")"
    done
    echo ";"
  } >"$work/cues.gram"
  misheard=()
  for n in "${names[@]}"; do
    [ "${speaker[$n]}" = announcer ] || continue
    sox "$work/speech-$n.wav" -r 16000 -c 1 -e signed-integer -b 16 "$work/heard-$n.wav"
    heard=$(pocketsphinx_continuous -infile "$work/heard-$n.wav" -hmm "$recogniser_model" \
      -dict "$recogniser_dictionary" -jsgf "$work/cues.gram" -logfn /dev/null 2>/dev/null |
      tr -s ' ' | sed 's/^ //; s/ $//')
    printf '%-12s "%s" heard as "%s"\n' "$n" "${words[$n]}" "$heard"
    [ "$heard" = "$(phrase "${words[$n]}")" ] || misheard+=("$n: \"${words[$n]}\" as \"$heard\"")
  done
  if [ ${#misheard[@]} -gt 0 ]; then
    printf 'make-sounds: the recogniser hears a word as another: %s\n' "${misheard[*]}" >&2
    exit 1
  fi
fi

# --- Cues ------------------------------------------------------------------------------------
# Menu words and levels: just the word.
for n in novahra autor helpp konec amater pokrocily profesional; do
  cp "$work/speech-$n.wav" "$work/cue-$n.wav"
done
# Game events: the jingle first, the word over its fading tail; late enough that the jingle
# leaves it whole (see min_stoi).
declare -A jingle=([YES]=yes [no]=no [pYES]=pyes [pno]=pno [hvitez]=win [pvitez]=lose [plichta]=draw)
declare -A word_at=([YES]=0.38 [no]=0.36 [pYES]=0.25 [pno]=0.36 [hvitez]=0.95 [pvitez]=0.98 [plichta]=0.42)
declare -A tune=([YES]="rising plucked arpeggio" [no]="falling slide" [pYES]="three rising beeps"
  [pno]="two falling beeps, low buzz" [hvitez]="brass fanfare" [pvitez]="mocking falling brass"
  [plichta]="two-note chime")
for n in "${!jingle[@]}"; do
  at "$work/cue-$n.wav" "$J/j-${jingle[$n]}.wav" 0 "$work/speech-$n.wav" "${word_at[$n]}"
done
# The word alone, where it lies in its cue: what the heard word is scored against.
for n in "${names[@]}"; do
  sox "$work/speech-$n.wav" "${F[@]}" "$work/word-$n.wav" pad "${word_at[$n]:-0}"
done

# --- Levels ----------------------------------------------------------------------------------
# Every cue is set to the target RMS. At 6 dB below it, a fast limiter (1 ms look-ahead) holds the
# few sharp speech peaks near -8 dBFS, that is near -2 dBFS at the target. If a peak still passes
# the ceiling, all cues go down together by the same amount, so they stay even.
shift=0
for n in "${names[@]}"; do
  level "$work/cue-$n.wav" $((target_rms_db - 6))
  sox "$work/cue-$n.wav" "${F[@]}" "$work/limited.wav" \
    compand 0.0005,0.04 6:-90,-90,-12,-12,-6,-9,0,-8 0 -90 0.001
  level "$work/limited.wav" "$target_rms_db"
  mv "$work/limited.wav" "$work/cue-$n.wav"
  read -r _ peak < <(stat "$work/cue-$n.wav")
  shift=$(awk -v s="$shift" -v p="$peak" -v c="$peak_ceiling_db" 'BEGIN { print (c - p < s ? c - p : s) }')
done

for n in "${names[@]}"; do
  # A few milliseconds of fade at both ends: no cue starts or stops with a click.
  sox "$work/cue-$n.wav" -r "$rate" -c 1 -e signed-integer -b 16 "$out/$n.wav" \
    gain "$shift" fade q 0.003 -0 0.01
done

# --- Loudness between the languages ------------------------------------------------------------
# Each cue as loud (RMS, as sox stats measures it) as the same cue in Czech: a player who switches
# the language hears the game at the same level. Every cue comes out at target_rms_db, or lower
# where some cue's peak asks it (shift above), and that shift differs between the languages.
if [ "$lang" != cs ]; then
  loud=()
  for n in "${names[@]}"; do
    [ -f "$root/assets/sounds/$n.wav" ] || continue
    read -r rms _ < <(stat "$out/$n.wav")
    read -r czech _ < <(stat "$root/assets/sounds/$n.wav")
    awk -v a="$rms" -v b="$czech" -v m="$max_level_difference_db" \
      'BEGIN { d = a - b; exit !(d > m || d < -m) }' && loud+=("$n.wav $rms dB, Czech $czech dB")
  done
  if [ ${#loud[@]} -gt 0 ]; then
    printf 'make-sounds: not within %s dB of the Czech cue: %s\n' "$max_level_difference_db" \
      "${loud[*]}" >&2
    exit 1
  fi
fi

# --- Credits and the table of cues ----------------------------------------------------------
low=()
# The credits lie in assets/sounds/ or one folder deeper; the command that made the files.
licences=../../LICENSES
made_by='`tools/make-sounds.sh`; run it again to rebuild'
if [ "$lang" != cs ]; then
  licences=../../../LICENSES
  made_by="\`tools/make-sounds.sh --lang $lang\`; run it again to
rebuild"
fi
{
  cat <<EOF
# Sounds

The fourteen wave files here are generated by $made_by
them (the output is byte-for-byte repeatable).

$(voice_credits)
- Jingles: synthesised with [SoX](https://sox.sourceforge.net/) (\`sox -n … synth\`), no samples.

No voice data or program code is copied into the game: the files are our own output, the audio
those programs produced for this game's words.

Licence: © 2026 The Dublo team, GPL-3.0-or-later ([LICENSES/GPL-3.0-or-later.txt]($licences/GPL-3.0-or-later.txt)).
$(voice_licence_note)

Format: PCM, 16-bit, mono, $rate Hz. Silence is trimmed at both ends and every file has the same
RMS level; peaks stay below $peak_ceiling_db dBFS.

The last column scores how well the word is understood over its jingle: STOI (short-time
objective intelligibility, Taal et al. 2011) of the cue against the word alone, from 0 to 1; white
noise as loud as the word brings it to about 0.75. Every cue scores at least $min_stoi.

| File | Words | Voice | Jingle | Word at (s) | Length (s) | RMS (dBFS) | Peak (dBFS) | STOI |
|---|---|---|---|---|---|---|---|---|
EOF
  for n in "${names[@]}"; do
    read -r rms peak < <(stat "$out/$n.wav")
    len=$(sox --i -D "$out/$n.wav")
    score=$(python3 "$root/tools/sounds/stoi.py" "$work/word-$n.wav" "$out/$n.wav")
    awk -v s="$score" -v m="$min_stoi" 'BEGIN { exit !(s < m) }' && low+=("$n.wav $score")
    case ${speaker[$n]} in
      announcer) voice=$announcer_title ;;
      *) voice=$computer_title ;;
    esac
    printf '| %s | %s | %s | %s | %.2f | %.3f | %s | %s | %s |\n' "$n.wav" "${words[$n]}" \
      "$voice" "${tune[$n]:-none}" "${word_at[$n]:-0}" "$len" "$rms" "$peak" "$score"
  done
} >"$out/CREDITS.md"
sed -n '/^| File/,$p' "$out/CREDITS.md"
if [ ${#low[@]} -gt 0 ]; then
  echo "make-sounds: the jingle masks the word (STOI below $min_stoi): ${low[*]}" >&2
  exit 1
fi
