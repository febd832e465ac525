#!/usr/bin/python3
"""Checks the browser build's asset root against the desktop's (run by assets.test.js):

    check-web-assets.py DESKTOP-ASSETS WEB-ASSETS

- every text the game can show, drawn with each subset font, has no glyph that falls back to
  .notdef, and draws the very pixels the whole font draws;
- every picture decodes to the very pixels (and size and mode) of the desktop's.
Prints one line per problem and exits 1 if there is any.
"""
import importlib.util
import os
import sys

from fontTools.ttLib import TTFont
from PIL import Image, ImageChops, ImageFont, ImageDraw

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZE = 24  # px: the talk balloons' size, with hinting at work


def web_assets_module():
    loader_of = importlib.util.spec_from_file_location('web_assets', os.path.join(REPO, 'scripts', 'web-assets.py'))
    module = importlib.util.module_from_spec(loader_of)
    loader_of.loader.exec_module(module)
    return module


def drawn(font, text):
    lines = text.split('\n')
    width = max(1, max(int(font.getlength(line)) for line in lines)) + SIZE
    picture = Image.new('L', (width, (SIZE * 2) * len(lines)), 0)
    ImageDraw.Draw(picture).multiline_text((SIZE // 2, SIZE // 2), text, font=font, fill=255)
    return picture


def check_fonts(desktop, web, texts):
    problems = []
    fonts = sorted(name for name in os.listdir(os.path.join(desktop, 'fonts')) if name.endswith('.ttf'))
    for name in fonts:
        subset_file = os.path.join(web, 'fonts', name)
        cmap = TTFont(subset_file).getBestCmap()
        missing = sorted({char for text in texts for char in text if char not in '\n\r\t' and ord(char) not in cmap})
        if missing:
            problems.append(f'{subset_file}: {len(missing)} characters fall back to .notdef: {"".join(missing)[:80]}')
        whole = ImageFont.truetype(os.path.join(desktop, 'fonts', name), SIZE)
        subset = ImageFont.truetype(subset_file, SIZE)
        for text in texts:
            if ImageChops.difference(drawn(whole, text), drawn(subset, text)).getbbox():
                problems.append(f'{subset_file}: draws {text!r} unlike the whole font')
    return problems, len(fonts)


def check_pictures(desktop, web):
    problems, count = [], 0
    for folder, _, files in os.walk(web):
        for name in files:
            if not name.endswith('.png'):
                continue
            count += 1
            web_file = os.path.join(folder, name)
            desktop_file = os.path.join(desktop, os.path.relpath(web_file, web))
            with Image.open(desktop_file) as ours, Image.open(web_file) as theirs:
                if (ours.size, ours.mode) != (theirs.size, theirs.mode):
                    problems.append(f'{web_file}: {theirs.size} {theirs.mode}, the desktop\'s is {ours.size} {ours.mode}')
                elif ours.tobytes() != theirs.tobytes():
                    problems.append(f'{web_file}: other pixels than {desktop_file}')
    return problems, count


def main():
    desktop, web = sys.argv[1], sys.argv[2]
    texts = web_assets_module().texts_the_game_shows(REPO)
    font_problems, fonts = check_fonts(desktop, web, texts)
    picture_problems, pictures = check_pictures(desktop, web)
    for problem in font_problems + picture_problems:
        print(problem)
    print(f'{len(texts)} texts in {fonts} fonts, {pictures} pictures checked')
    sys.exit(1 if font_problems or picture_problems else 0)


if __name__ == '__main__':
    main()
