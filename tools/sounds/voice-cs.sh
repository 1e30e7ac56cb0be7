# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Dublo team
# Sourced by tools/make-sounds.sh: the game's own language, Czech. Its cues lie in assets/sounds/.
# Each language's file gives the same names (see voice-en.sh for another).
# shellcheck shell=bash disable=SC2034

lang_packages="festival festival-czech festvox-czech-machac espeak-ng"
# Festival's Czech voice reads ISO-8859-2.
festival_encoding=ISO-8859-2
announcer_title="Festival czech_machac"
computer_voice=cs+m3
computer_title="eSpeak NG $computer_voice"

# festival_voice: the Festival commands that choose the announcer and set it up. Its own volume
# boost (1.8) would clip, so it is off; no random intonation and timing, so runs repeat.
festival_voice() {
  echo "(set! czech-volume-scale 1.0)"
  echo "(voice_czech_machac)"
  echo "(set! czech-randomize nil)"
  echo "(set! czech-duration-random-factor 0)"
}

# Cue, words, speaker, pace. Menu words and levels at the announcer's own pace; the game's events
# a little brisker.
cue novahra "Nová hra." announcer 1.0
cue autor "Autor." announcer 1.0
cue helpp "Nápověda." announcer 1.0
cue konec "Konec." announcer 1.0
cue amater "Amatér." announcer 1.0
cue pokrocily "Pokročilý." announcer 1.0
cue profesional "Profesionál." announcer 1.0
cue YES "Výborně!" announcer 0.85
cue no "Vedle." announcer 0.9
cue pYES "Mám pár." computer 165
cue pno "Nemám." computer 165
cue hvitez "Vyhrál jsi!" announcer 0.9
cue pvitez "Vyhrál počítač." computer 160
cue plichta "Remíza." announcer 0.9

# The voices, for the credits; as Debian's /usr/share/doc/<package>/copyright states them.
voice_credits() {
  cat <<CREDITS
- Speech of the announcer: synthesised with [Festival](http://www.cstr.ed.ac.uk/projects/festival/)
  and its Czech support \`festival-czech\` (© 2003-2008 Brailcom, o.p.s., GNU GPL version 2 or
  later), voice **czech_machac**: the Brailcom Czech diphone voice of the Debian package
  \`festvox-czech-machac\` (© 2005, 2010, 2011 Brailcom, o.p.s., GNU GPL version 3 or later).
- Speech of the computer: synthesised with [eSpeak NG](https://github.com/espeak-ng/espeak-ng)
  (GNU GPL version 3 or later), Czech voice with the variant \`$computer_voice\`.
CREDITS
}

voice_licence_note() {
  cat <<NOTE
A diphone voice puts together pieces of its recordings, so the files stay under the voices' own
licence, which allows everything the game does with them.
NOTE
}
