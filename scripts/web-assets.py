#!/usr/bin/python3
"""The browser build's asset root, made from the desktop's: lighter to download, the same game.

    scripts/web-assets.py --assets BUILD/assets --synth BUILD/tools/sound-synth/sound-synth \
        --out build-web/assets --music build-web/music

- fonts/*.ttf: only the glyphs of the texts the game can show (TEXT_SOURCES below), hinting and
  every layout feature kept, so each text renders as with the whole font;
- *.png: recompressed losslessly (optipng; colour type and bit depth kept, so the decoder hands
  the game the same pixels in the same form);
- snd/<track>.mp3: not packed; each track goes to MUSIC as <track>.ogg (Vorbis, made from the
  synthesiser's own samples), fetched by the page when the game first wants it;
- the rest as it is.
Every output is rewritten only when its input changed, so an unchanged tree costs a second.

Also importable: texts_the_game_shows(repo) is what the fonts keep, and the browser tests check
the subset fonts draw every one of them.
"""
import argparse
import ast
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_FOLDER = 'fonts'
MUSIC_FOLDER = 'snd'
# Vorbis at quality -1 on 22.05 kHz (about 21 kbit/s, a fifth of the MP3s): the synthesised tracks
# are mono and hold little above 11 kHz; the mixer brings them to its own rate as it plays.
VORBIS_QUALITY = '-1'
VORBIS_RATE = '22050'

# A C++ raw string R"d(...)d", a comment, a character literal or a string literal (plain or u8):
# scanned together, so that quotes inside comments or characters never start a string.
CPP_TOKEN = re.compile(r'R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"'
                       r'|//[^\n]*|/\*.*?\*/'
                       r"|'(?:[^'\\\n]|\\.)*'"
                       r'|(?:u8)?"(?P<plain>(?:[^"\\\n]|\\.)*)"', re.S)


def cpp_literal(body):
    """The text of a C++ literal's body, its escapes resolved (the source is UTF-8)."""
    try:
        return ast.literal_eval('"' + body + '"')
    except (ValueError, SyntaxError):
        return body


def texts_in_cpp(file):
    with open(file, encoding='utf-8') as source:
        code = source.read()
    texts = []
    for token in CPP_TOKEN.finditer(code):
        if token.group('raw') is not None:
            texts.append(token.group('raw'))
        elif token.group('plain') is not None:
            texts.append(cpp_literal(token.group('plain')))
    return texts


def texts_in_po(file):
    """msgid and msgstr of a translators' catalogue (gettext .po)."""
    import polib  # Debian python3-polib; only needed once the game has catalogues
    texts = []
    for entry in polib.pofile(file):
        texts.append(entry.msgid)
        texts.append(entry.msgstr)
        texts.extend(entry.msgstr_plural.values())
    return texts


def printable_ascii():
    """Numbers, names and punctuation the game formats at run time (counts, stage numbers, keys)."""
    return [''.join(chr(code) for code in range(0x20, 0x7f))]


# Where the game's texts are: (glob patterns under the checkout, reader). One more language or
# table is one more line.
TEXT_SOURCES = [
    (['src/**/*.cpp', 'src/**/*.h', 'engine/**/*.cpp', 'engine/**/*.h'], texts_in_cpp),
    (['assets/**/*.po', 'po/**/*.po'], texts_in_po),
]


def texts_the_game_shows(repo=REPO):
    """Every text the game can show: each source's texts, then the printable ASCII."""
    texts = []
    for patterns, reader in TEXT_SOURCES:
        for pattern in patterns:
            for file in sorted(glob.glob(os.path.join(repo, pattern), recursive=True)):
                texts.extend(reader(file))
    texts.extend(printable_ascii())
    return [text for text in dict.fromkeys(texts) if text]


def characters_of(texts):
    return ''.join(sorted({char for text in texts for char in text if char not in '\n\r\t'}))


def newer(output, *inputs):
    """True when output is missing or older than one of its inputs or than this script (its settings)."""
    if not os.path.exists(output):
        return True
    made = os.path.getmtime(output)
    return any(os.path.getmtime(path) > made for path in (*inputs, os.path.abspath(__file__)))


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f'web-assets: {" ".join(command)}: {result.stderr.strip() or result.stdout.strip()}')


def subset_font(source, output, text_file):
    if not newer(output, source, text_file):
        return
    run([sys.executable, '-m', 'fontTools.subset', source, f'--text-file={text_file}', '--layout-features=*',
         f'--output-file={output}'])


def optimise_png(source, output):
    if not newer(output, source):
        return
    # -nc -nb: never a palette or grey image where the game's decoder gave RGBA before.
    run(['optipng', '-quiet', '-o2', '-nc', '-nb', '-strip', 'all', '-clobber', '-out', output, source])


def encode_track(synth, track, output):
    if not newer(output, synth):
        return
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, track + '.wav')
        run([synth, 'music', track, wav])
        run(['oggenc', '--quiet', '-q', VORBIS_QUALITY, '--resample', VORBIS_RATE, '-o', output, wav])


def copy_file(source, output):
    if newer(output, source):
        shutil.copy2(source, output)


def asset_files(root):
    """The asset root's own files (a built root also holds the build system's CMakeFiles)."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [name for name in subfolders if name != 'CMakeFiles']
        if folder == root:
            continue
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), root)


def remove_stale(root, wanted):
    """Files an earlier run made that this one would not (a track or picture since removed)."""
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, root) not in wanted:
                os.remove(path)


def make(assets, synth, out, music):
    os.makedirs(out, exist_ok=True)
    os.makedirs(music, exist_ok=True)
    text_file = os.path.join(out, '..', 'web-font-text.txt')
    characters = characters_of(texts_the_game_shows())
    if not os.path.exists(text_file) or open(text_file, encoding='utf-8').read() != characters:
        with open(text_file, 'w', encoding='utf-8') as kept:
            kept.write(characters)
    packed, tracks = set(), set()
    for relative in sorted(asset_files(assets)):
        source = os.path.join(assets, relative)
        folder, name = os.path.split(relative)
        stem, extension = os.path.splitext(name)
        if folder == MUSIC_FOLDER and extension == '.mp3':
            tracks.add(stem + '.ogg')
            encode_track(synth, stem, os.path.join(music, stem + '.ogg'))
            continue
        output = os.path.join(out, relative)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        packed.add(relative)
        if folder == FONT_FOLDER and extension == '.ttf':
            subset_font(source, output, text_file)
        elif extension == '.png':
            optimise_png(source, output)
        else:
            copy_file(source, output)
    remove_stale(out, packed)
    remove_stale(music, tracks)
    print(f'web-assets: {len(packed)} files in {out}, {len(tracks)} tracks in {music}, '
          f'{len(characters)} characters in the fonts')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--assets', required=True, help='the desktop build\'s asset root')
    parser.add_argument('--synth', required=True, help='the sound synthesiser (for the tracks\' samples)')
    parser.add_argument('--out', required=True, help='the asset root to pack')
    parser.add_argument('--music', required=True, help='the folder of the tracks fetched when wanted')
    arguments = parser.parse_args()
    make(arguments.assets, arguments.synth, arguments.out, arguments.music)


if __name__ == '__main__':
    main()
