# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Sourced by tools/make-sounds.sh --lang en: the cues in English, into assets/sounds/en/. The same
# cues, jingles and places of the words as in Czech (voice-cs.sh); only the words and voices differ.
# shellcheck shell=bash disable=SC2034

lang_packages="festival festvox-us-slt-hts espeak-ng"
festival_encoding=ISO-8859-1
announcer_title="Festival cmu_us_slt_arctic_hts"
computer_voice=en-us+m3
computer_title="eSpeak NG $computer_voice"
# Festival's US voice is silent in its pauses (60-75 dB below its peak): the trim keeps all of a
# word above -50 dB, its first and last consonants whole.
keep_above_db=-50
# The eSpeak voice's "I have a pair." peaks highest of the cues: with the ceiling of Czech, every
# English cue went 0.8 dB below the Czech ones (make-sounds checks them within 0.5 dB).
peak_ceiling_db=-0.8
# The recogniser that checks that each of the announcer's words is heard as itself: pocketsphinx
# with its US English model and dictionary.
recogniser_packages="pocketsphinx pocketsphinx-en-us"
recogniser_model=/usr/share/pocketsphinx/model/en-us/en-us
recogniser_dictionary=/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict

# festival_voice: the Festival commands that choose the announcer, the US English statistical
# voice "slt" (its output does not vary from run to run).
festival_voice() {
  echo "(voice_cmu_us_slt_arctic_hts)"
}

cue novahra "New game." announcer 1.0
cue autor "Author." announcer 1.0
cue helpp "How to play." announcer 1.0
cue konec "Quit." announcer 1.0
cue amater "Amateur." announcer 1.0
cue pokrocily "Advanced." announcer 1.0
cue profesional "Professional." announcer 1.0
cue YES "Well done!" announcer 0.85
cue no "Missed." announcer 0.9
cue pYES "I have a pair." computer 165
cue pno "No pair." computer 165
cue hvitez "You won!" announcer 0.9
cue pvitez "The computer won." computer 160
cue plichta "A draw." announcer 0.9

# The voices, for the credits; as Debian's /usr/share/doc/<package>/copyright states them.
voice_credits() {
  cat <<CREDITS
- Speech of the announcer: synthesised with [Festival](http://www.cstr.ed.ac.uk/projects/festival/)
  (© 1996-2017 Centre for Speech Technology Research, University of Edinburgh, and others;
  a free X11-style licence), voice
  **cmu_us_slt_arctic_hts**: the US English statistical voice of the Debian package
  \`festvox-us-slt-hts\` (© 2003 Carnegie Mellon University, © 2001-2010 Nagoya Institute of
  Technology, © 2001-2008 Tokyo Institute of Technology; the Festvox licence EST-2003 and
  BSD-3-clause, both free to use, modify and pass on with the notice kept).
- Speech of the computer: synthesised with [eSpeak NG](https://github.com/espeak-ng/espeak-ng)
  (GNU GPL version 3 or later), US English voice with the variant \`$computer_voice\`.
CREDITS
}

voice_licence_note() {
  cat <<NOTE
The announcer's voice is a statistical model that generates the sound anew; its licence, like
the computer voice's GPL, allows everything the game does with the output.
NOTE
}
