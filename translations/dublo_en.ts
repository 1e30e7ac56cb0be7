<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>CardSet</name>
    <message>
        <source>cs</source>
        <comment>The code of this translation&apos;s language: the key a card set&apos;s set.ini names the faces by in it (name.en = cat).</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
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
    <message>
        <source>Jazyk hry, pro toto spuštění, jeden z %1 (cs je čeština, vlastní jazyk hry). Bez této volby rozhoduje prostředí (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).</source>
        <translation>The game&apos;s language, for this run, one of %1 (cs is Czech, the game&apos;s own). Without this option the environment decides (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).</translation>
    </message>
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
  Alt+V                Otevře z volby obtížnosti volby hry: hráče, jejich
                       jména, počítač a hrací plochu.

Nastavení:
  F11, M, velikost a místo okna a volby hry si hra pamatuje v souboru
  $XDG_CONFIG_HOME/dublo/dublo.ini (obvykle ~/.config/dublo/dublo.ini).
  --window, --fullscreen, --mute, --lang, --players, --no-computer a --board
  platí pro jedno spuštění a hra si je nepamatuje.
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
  Alt+C                Open the game choices from the level window: the players,
                       their names, the computer and the board.

Settings:
  F11, M, the window&apos;s size and place and the game choices are remembered in
  $XDG_CONFIG_HOME/dublo/dublo.ini (usually ~/.config/dublo/dublo.ini).
  --window, --fullscreen, --mute, --lang, --players, --no-computer and --board
  hold for one run and are not remembered.
</translation>
    </message>
    <message>
        <source>Pexeso pro jednoho až čtyři hráče, s počítačem i bez něj.</source>
        <translation>Pexeso, the memory card game, for one to four players, with the computer or without it.</translation>
    </message>
    <message>
        <source>Počet hráčů u jednoho počítače, 1 až 4, pro toto spuštění (bez této volby podle voleb hry, nejprve 1). Hrají po řadě, počítač po nich.</source>
        <translation>The number of players at one computer, 1 to 4, for this run (without this option as the game choices say, 1 at first). They play in turn, the computer after them.</translation>
    </message>
    <message>
        <source>počet</source>
        <translation>number</translation>
    </message>
    <message>
        <source>Počítač nehraje, pro toto spuštění. Jeden hráč bez počítače hraje sám a hra počítá jeho tahy.</source>
        <translation>The computer does not play, for this run. One player without the computer plays solo and the game counts the turns.</translation>
    </message>
    <message>
        <source>Velikost hrací plochy, pro toto spuštění: 4x4, 6x6 nebo 8x8 (bez této volby podle voleb hry, nejprve 8x8).</source>
        <translation>The size of the board, for this run: 4x4, 6x6 or 8x8 (without this option as the game choices say, 8x8 at first).</translation>
    </message>
    <message>
        <source>velikost</source>
        <translation>size</translation>
    </message>
    <message>
        <source>počet hráčů &apos;%1&apos; hra nezná; zná: %2</source>
        <translation>no number of players &apos;%1&apos; in the game; it has: %2</translation>
    </message>
    <message>
        <source>plochu &apos;%1&apos; hra nezná; zná: %2</source>
        <translation>no board &apos;%1&apos; in the game; it has: %2</translation>
    </message>
    <message>
        <source>Vypíše záznamy odehraných her jako text oddělený tabulátory (řádek záhlaví, pak hra na řádek) a skončí; displej nepotřebuje.</source>
        <translation>Print the records of the games played as tab-separated text (a header line, then a game a line) and end; needs no display.</translation>
    </message>
    <message>
        <source>Karty s obrázky ze složky, pro toto spuštění: každý soubor PNG, JPEG, WebP a SVG v ní.</source>
        <translation>Cards with the pictures of a folder, for this run: every PNG, JPEG, WebP and SVG file in it.</translation>
    </message>
    <message>
        <source>složka</source>
        <translation>folder</translation>
    </message>
</context>
<context>
    <name>FrmHra</name>
    <message>
        <source>karta %1, odebraná</source>
        <translation>card %1, taken</translation>
    </message>
    <message>
        <source>karta %1, zakrytá</source>
        <translation>card %1, face down</translation>
    </message>
    <message>
        <source>karta %1, obrázek %2</source>
        <translation>card %1, picture: %2</translation>
    </message>
    <message>
        <source>Počítač</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Hráč</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Dublo: hra</source>
        <translation>Dublo: game</translation>
    </message>
    <message>
        <source>Šipky vybírají kartu, mezerník nebo Enter ji otočí, Escape vrací k volbě obtížnosti.</source>
        <translation>The arrow keys choose a card, Space or Enter turns it, Escape goes back to the level choice.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Hráč %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>Tahy: %1</source>
        <translation>Turns: %1</translation>
    </message>
    <message>
        <source>Vyhrává %1!</source>
        <translation>%1 wins!</translation>
    </message>
    <message>
        <source>Remíza!</source>
        <translation>A draw!</translation>
    </message>
    <message>
        <source>Hotovo, počet tahů: %1</source>
        <translation>Done in %1 turns</translation>
    </message>
    <message>
        <source>Čas: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Tahy: %1   Čas: %2</source>
        <translation>Turns: %1   Time: %2</translation>
        <source>řada %1, sloupec %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>Šipky vybírají kartu, mezerník ji otočí. R opakuje tah počítače, S skóre, K známé karty, P řada a sloupec, D podrobnost, I tahy a čas, T je ukáže, M zvuk, Escape zpět.</source>
        <translation>Arrows choose a card, Space turns it. R repeats the computer&apos;s turn, S score, K known cards, P row and column, D detail, I turns and time, T shows them, M sound, Escape back.</translation>
    </message>
    <message>
        <source>Počítač ještě nehrál.</source>
        <translation>The computer has not played yet.</translation>
    </message>
    <message>
        <source>Podrobně.</source>
        <translation>Full.</translation>
    </message>
    <message>
        <source>Stručně.</source>
        <translation>Short.</translation>
    </message>
</context>
<context>
    <name>FrmMenu</name>
    <message>
        <source> Cílem hry je získat co největší počet dvojic. Pokud se vám podaří obrátit dvě stejná políčka máte bod a jedete ještě jednou. Hra pro normální běh potřebuje zvukovou kartu.</source>
        <translation> The aim of the game is to collect as many pairs as possible. If you turn two equal squares you score a point and go again. To run normally the game needs a sound card.</translation>
    </message>
    <message>
        <source>Dublo: hlavní nabídka</source>
        <translation>Dublo: main menu</translation>
    </message>
    <message>
        <source>Hlavní nabídka</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Nová hra</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>Konec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Záznamy (Z)</source>
        <translation>Records (R)</translation>
    </message>
    <message>
        <source>Z</source>
        <comment>the key of the records page</comment>
        <translation>R</translation>
        <source>Dublo team, www.dublo.example, dublo@dublo.example</source>
        <translation>Dublo team, www.dublo.example, dublo@dublo.example</translation>
    </message>
</context>
<context>
    <name>FrmObtiznost</name>
    <message>
        <source>Dublo: obtížnost</source>
        <translation>Dublo: level</translation>
    </message>
    <message>
        <source>Obtížnost</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Amatér</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Profesionál</source>
        <translation>Professional</translation>
    </message>
    <message>
        <source>&amp;Volby hry…</source>
        <translation>Game &amp;choices…</translation>
    </message>
</context>
<context>
    <name>FrmVolby</name>
    <message>
        <source>Dublo: volby hry</source>
        <translation>Dublo: game choices</translation>
    </message>
    <message>
        <source>Volby hry</source>
        <translation>Game choices</translation>
    </message>
    <message>
        <source>Počet hráčů</source>
        <translation>Number of players</translation>
    </message>
    <message>
        <source>Jména hráčů</source>
        <translation>Players’ names</translation>
    </message>
    <message>
        <source>Jméno hráče %1</source>
        <translation>Name of player %1</translation>
    </message>
    <message>
        <source>Počítač</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Nehraje</source>
        <translation>Does not play</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Hrací plocha</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Obrázky</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Novou hru začnete volbou obtížnosti.</source>
        <translation>A new game starts when you choose the level.</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>FrmRecords</name>
    <message>
        <source>Amatér</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Pokročilý</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Profesionál</source>
        <translation>Professional</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Sám, %1</source>
        <translation>Solo, %1</translation>
    </message>
    <message>
        <source>Hráči proti sobě, %1</source>
        <translation>Players against each other, %1</translation>
    </message>
    <message>
        <source>%1 tahů, %2</source>
        <translation>%1 turns, %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>d. M. yyyy H:mm</source>
        <translation>yyyy-MM-dd H:mm</translation>
    </message>
    <message>
        <source>vyhrál %1 %2</source>
        <translation>%1 won %2</translation>
    </message>
    <message>
        <source>výhra %1</source>
        <translation>won %1</translation>
    </message>
    <message>
        <source>prohra %1</source>
        <translation>lost %1</translation>
    </message>
    <message>
        <source>remíza %1</source>
        <translation>draw %1</translation>
    </message>
    <message>
        <source>sám, %1 tahů</source>
        <translation>solo, %1 turns</translation>
    </message>
    <message>
        <source>opuštěná při %1</source>
        <translation>left at %1</translation>
    </message>
    <message>
        <source>%1: %2; %3; %4</source>
        <translation>%1: %2; %3; %4</translation>
    </message>
    <message>
        <source>Dublo: záznamy</source>
        <translation>Dublo: records</translation>
    </message>
    <message>
        <source>Záznamy</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Hra</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Her</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Výhry</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Remízy</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Prohry</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Nejlepší</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Nejdelší série</source>
        <translation>Longest streak</translation>
    </message>
    <message>
        <source>Výsledky podle obtížnosti a plochy</source>
        <translation>Results by level and board</translation>
    </message>
    <message>
        <source>Posledních %1 her</source>
        <translation>The last %1 games</translation>
    </message>
    <message>
        <source>Graf posledních her</source>
        <translation>Chart of the last games</translation>
    </message>
    <message>
        <source>Šipky vlevo a vpravo vybírají hru; sloupec nahoru je náskok hráčů, dolů počítače.</source>
        <translation>The left and right arrow keys choose a game; a bar up is the players&apos; lead, down the computer&apos;s.</translation>
    </message>
    <message>
        <source>výhra</source>
        <translation>won</translation>
    </message>
    <message>
        <source>prohra</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>remíza</source>
        <translation>draw</translation>
    </message>
    <message>
        <source>sám</source>
        <translation>solo</translation>
    </message>
    <message>
        <source>opuštěná</source>
        <translation>left</translation>
    </message>
    <message>
        <source>Zatím tu není žádná hra.</source>
        <translation>No games yet.</translation>
    </message>
    <message>
        <source>Zpět (Escape)</source>
        <translation>Back (Escape)</translation>
    </message>
    <message>
        <source>Graf posledních her: %1</source>
        <translation>Chart of the last games: %1</translation>
    </message>
</context>
<context>
    <name>FrmWar</name>
    <message>
        <source>  Požadavky jsou následující, hra potřebuje velikost písma 125% jinak hrozí posunování tlačítek a různé podobné věci. Dále hra vyžaduje rozlišení 1024 x 768 po kliknutí na Ano se rozlišení přepne, ale písmo si v nastavení musíte změnit sami. Pokud máte aktuální rozlišení 1024 x 768 stačí dát Ne. Pokud nemůže potřebné rozlišení nastavit nebo ho váš počítač nepodporuje dejte buď Ne, ale nezaručuji 100% běh programu, nebo dejte konec a program se vypne.</source>
        <translation>  The requirements are these: the game needs the font size at 125%, or the buttons may shift and the like. The game also needs a resolution of 1024 x 768; Yes switches the resolution, but the font size you have to change in the settings yourself. If your resolution is 1024 x 768 already, just choose No. If you cannot set that resolution or your computer does not support it, either choose No, though I do not guarantee the program runs fully, or choose Quit and the program ends.</translation>
    </message>
    <message>
        <source>Hra poběží v okně, rozlišení obrazovky není třeba měnit.</source>
        <translation>The game runs in a window; the screen resolution need not change.</translation>
    </message>
    <message>
        <source>Chcete změnit rozlišení ?</source>
        <translation>Change the resolution?</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Ne</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Konec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Upozornění</source>
        <translation>Notice</translation>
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
    <message>
        <source>prázdný soubor</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>není obrázek</source>
        <translation>not a picture</translation>
    </message>
    <message>
        <source>poškozený obrázek</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>příliš velký</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>nelze přečíst</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>není soubor</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>nestihl se načíst</source>
        <translation>not read in time</translation>
    </message>
    <message>
        <source>Vynechané soubory: %1 (%2).</source>
        <translation>Files left out: %1 (%2).</translation>
    </message>
</context>
<context>
    <name>WindowRegistry</name>
    <message>
        <source>Zvuk vypnut</source>
        <translation>Sound off</translation>
    </message>
    <message>
        <source>Zvuk zapnut</source>
        <translation>Sound on</translation>
    </message>
    <message>
        <source>V okně</source>
        <translation>In a window</translation>
    </message>
    <message>
        <source>Celá obrazovka</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>dublo::BoardNarration</name>
    <message>
        <source>Konec hry, vyhráli jste.</source>
        <translation>Game over, you won.</translation>
    </message>
    <message>
        <source>Konec hry, vyhrál počítač.</source>
        <translation>Game over, the computer won.</translation>
    </message>
    <message>
        <source>Konec hry, remíza.</source>
        <translation>Game over, a draw.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Konec hry, počet tahů: %1.</source>
        <translation>Game over, in %1 turns.</translation>
    </message>
    <message>
        <source>Konec hry, vyhrává %1.</source>
        <translation>Game over, %1 wins.</translation>
    </message>
    <message>
        <source>%1, karta %2, %3</source>
        <translation>%1, card %2, %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Vy %1, počítač %2.</source>
        <translation>You %1, computer %2.</translation>
    </message>
    <message>
        <source>Hraje %1.</source>
        <translation>%1 plays.</translation>
    </message>
    <message>
        <source>Hraje počítač.</source>
        <translation>The computer plays.</translation>
    </message>
    <message>
        <source>Hrajete vy.</source>
        <translation>Your turn.</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>pár</source>
        <translation>pair</translation>
    </message>
    <message>
        <source>vedle</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>Karty zakryty.</source>
        <translation>Cards covered.</translation>
    </message>
    <message>
        <source>Karty zakryty. %1</source>
        <translation>Cards covered. %1</translation>
    </message>
    <message>
        <source>Hrajete.</source>
        <translation>Your turn.</translation>
    </message>
    <message>
        <source>Nic neznáte.</source>
        <translation>Nothing known.</translation>
    </message>
    <message>
        <source> a </source>
        <translation> and </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Počítač %1.</source>
        <translation>Computer %1.</translation>
    </message>
</context>
<context>
    <name>dublo::CardSetChooser</name>
    <message>
        <source>&amp;Karty:</source>
        <translation>&amp;Cards:</translation>
    </message>
    <message>
        <source>Vlastní složka…</source>
        <translation>Own folder…</translation>
    </message>
    <message>
        <source>Vybrat &amp;složku…</source>
        <translation>Choose a &amp;folder…</translation>
    </message>
    <message>
        <source>Sada karet %1 tu není: hraje se s výchozími obrázky.</source>
        <translation>There is no card set %1 here: the game plays with the default pictures.</translation>
    </message>
    <message>
        <source>Složka s obrázky</source>
        <translation>Picture folder</translation>
    </message>
    <message>
        <source>Čtou se obrázky ze složky %1…</source>
        <translation>Reading the pictures of %1…</translation>
    </message>
    <message>
        <source>Složka %1 tu není.</source>
        <translation>The folder %1 is not here.</translation>
    </message>
    <message>
        <source>Složka %1: %2.</source>
        <translation>Folder %1: %2.</translation>
    </message>
    <message>
        <source>Hraje se s prvními %1.</source>
        <translation>The game plays with the first %1.</translation>
    </message>
    <message>
        <source>Vlastní složka: %1 (%2)</source>
        <translation>Own folder: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 obrázků</source>
        <translation>%1 pictures</translation>
    </message>
    <message>
        <source>Obrázků je jen %1: na hru je potřeba nejméně %2.</source>
        <translation>There are only %1 pictures: a game needs at least %2.</translation>
    </message>
    <message>
        <source>Obrázků je jen %1: stačí na plochu %2.</source>
        <translation>There are only %1 pictures: enough for the %2 board.</translation>
    </message>
    <message>
        <source> a </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Složka s obrázky %1 tu není: hraje se s výchozími obrázky.</source>
        <translation>The picture folder %1 is not here: the game plays with the default pictures.</translation>
    </message>
    <message>
        <source>Hraje se s výchozími obrázky.</source>
        <translation>The game plays with the default pictures.</translation>
    </message>
</context>
</TS>
