<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>CommandLine</name>
    <message>
        <source>
Klávesy při hře:
  F11                  Přepne mezi celou obrazovkou a oknem.
  M                    Vypne a zapne zvuky.
  Šipky                Posunují rámeček po kartách nebo podtržení po slovech
                       nabídky.
  Mezerník, Enter      Otočí kartu v rámečku nebo vybere podtržené slovo.
  Escape               Vrátí z hrací plochy na volbu obtížnosti a z volby
                       obtížnosti do hlavní nabídky.

Nastavení:
  F11, M a velikost a místo okna si hra pamatuje v souboru
  $XDG_CONFIG_HOME/dublo/dublo.ini (obvykle ~/.config/dublo/dublo.ini).
  --window, --fullscreen, --mute a --lang platí pro jedno spuštění a hra si je
  nepamatuje.
</source>
        <translation>
Keys while playing:
  F11                  Switch between the full screen and a window.
  M                    Switch the sound cues off and on.
  Arrow keys           Move the focus frame over the cards, or the underline over
                       the words of a menu.
  Space, Enter         Turn the card in the focus frame, or choose the underlined
                       word.
  Escape               Leave the board for the level window, and the level window
                       for the main menu.

Settings:
  F11, M and the window&apos;s size and place are remembered in
  $XDG_CONFIG_HOME/dublo/dublo.ini (usually ~/.config/dublo/dublo.ini).
  --window, --fullscreen, --mute and --lang hold for one run and are not remembered.
</translation>
    </message>
    <message>
        <source>Pexeso pro jednoho hráče proti počítači.</source>
        <translation>Pexeso, the memory card game, for one player against the computer.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Show this help and end.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Show the version and end.</translation>
    </message>
    <message>
        <source>Ukáže nabídky a hrací plochu v jejich vlastních 1024 x 768 pixelech od levého horního rohu obrazovky, ne zvětšené na celou obrazovku.</source>
        <translation>Show the menus and the board at their own 1024 x 768 pixels from the top-left corner of the screen, instead of scaled to fit the screen.</translation>
    </message>
    <message>
        <source>Hraje se ve vlastním okně, pro toto spuštění (při hře přepíná F11).</source>
        <translation>Play in a window of its own, for this run (F11 switches while playing).</translation>
    </message>
    <message>
        <source>Hraje se přes celou obrazovku, pro toto spuštění (při hře přepíná F11).</source>
        <translation>Play covering the whole screen, for this run (F11 switches while playing).</translation>
    </message>
    <message>
        <source>Zvuky se přehrají potichu, pro toto spuštění (při hře je vypíná a zapíná M).</source>
        <translation>Play the sound cues in silence, for this run (M switches the sound off and on while playing).</translation>
    </message>
    <message>
        <source>Jazyk hry, pro toto spuštění: cs (čeština, vlastní jazyk hry) nebo en (angličtina). Bez této volby rozhoduje prostředí (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).</source>
        <translation>The game&apos;s language, for this run: cs (Czech, the game&apos;s own) or en (English). Without this option the environment decides (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).</translation>
    </message>
    <message>
        <source>kód</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Zásuvný modul okenního systému Qt (xcb, wayland, offscreen …).</source>
        <translation>Qt&apos;s window system plugin (xcb, wayland, offscreen …).</translation>
    </message>
    <message>
        <source>název</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Displej X, který se otevře, jako v DISPLAY.</source>
        <translation>The X display to open, as in DISPLAY.</translation>
    </message>
    <message>
        <source>displej</source>
        <translation>display</translation>
    </message>
    <message>
        <source>Zkuste &apos;%1 --help&apos;.</source>
        <translation>Try &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Použití:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>[volby]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>nečekaný argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--window a --fullscreen se navzájem vylučují</source>
        <translation>--window and --fullscreen exclude each other</translation>
    </message>
    <message>
        <source>jazyk &apos;%1&apos; hra nezná; zná: %2</source>
        <translation>no language &apos;%1&apos; in the game; it has: %2</translation>
    </message>
</context>
<context>
    <name>Faces</name>
    <message>
        <source>beruška</source>
        <translation>ladybird</translation>
    </message>
    <message>
        <source>pes</source>
        <translation>puppy</translation>
    </message>
    <message>
        <source>tulipán</source>
        <translation>tulip</translation>
    </message>
    <message>
        <source>týpí</source>
        <translation>tepee</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>car</translation>
    </message>
    <message>
        <source>motorka</source>
        <translation>motorcycle</translation>
    </message>
    <message>
        <source>sklápěčka</source>
        <translation>dump truck</translation>
    </message>
    <message>
        <source>joystick</source>
        <translation>joystick</translation>
    </message>
    <message>
        <source>troll</source>
        <translation>troll</translation>
    </message>
    <message>
        <source>miminko</source>
        <translation>baby</translation>
    </message>
    <message>
        <source>baterka</source>
        <translation>torch</translation>
    </message>
    <message>
        <source>televize</source>
        <translation>television</translation>
    </message>
    <message>
        <source>konvice</source>
        <translation>kettle</translation>
    </message>
    <message>
        <source>vysavač</source>
        <translation>vacuum cleaner</translation>
    </message>
    <message>
        <source>kohoutek</source>
        <translation>tap</translation>
    </message>
    <message>
        <source>pytle peněz</source>
        <translation>money bags</translation>
    </message>
    <message>
        <source>sud</source>
        <translation>barrel</translation>
    </message>
    <message>
        <source>srdce</source>
        <translation>heart</translation>
    </message>
    <message>
        <source>stromeček</source>
        <translation>Christmas tree</translation>
    </message>
    <message>
        <source>drak</source>
        <translation>dragon</translation>
    </message>
    <message>
        <source>pingpong</source>
        <translation>table tennis</translation>
    </message>
    <message>
        <source>basketbalový míč</source>
        <translation>basketball</translation>
    </message>
    <message>
        <source>cyklista</source>
        <translation>cyclist</translation>
    </message>
    <message>
        <source>fotbalový míč</source>
        <translation>football</translation>
    </message>
    <message>
        <source>hrozny</source>
        <translation>grapes</translation>
    </message>
    <message>
        <source>jojo</source>
        <translation>yo-yo</translation>
    </message>
    <message>
        <source>revolver</source>
        <translation>revolver</translation>
    </message>
    <message>
        <source>motorová pila</source>
        <translation>chainsaw</translation>
    </message>
    <message>
        <source>diář</source>
        <translation>organiser</translation>
    </message>
    <message>
        <source>kytara</source>
        <translation>guitar</translation>
    </message>
    <message>
        <source>přilba</source>
        <translation>helmet</translation>
    </message>
    <message>
        <source>prsten</source>
        <translation>ring</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>menu.gif</source>
        <translation>en/menu.gif</translation>
    </message>
    <message>
        <source>menu.jpg</source>
        <translation>en/menu.jpg</translation>
    </message>
    <message>
        <source>levels.gif</source>
        <translation>en/levels.gif</translation>
    </message>
    <message>
        <source>levels.jpg</source>
        <translation>en/levels.jpg</translation>
    </message>
</context>
</TS>
