#!/usr/bin/python3
"""Compiles a translation catalogue (.po) into the JSON catalogue the game reads:
{"language": "<code>", "texts": {"<key>": "<text>", ...}}. An entry that is untranslated or fuzzy
stops the build, naming the file and the key.
Usage: po_to_json.py CATALOGUE.po OUT.json"""
import json
import os
import sys

import polib


def main(source, target):
    catalogue = polib.pofile(source)
    unfinished = [entry.msgid for entry in catalogue if not entry.translated() and not entry.obsolete]
    if unfinished:
        sys.exit(f"{source}: not translated: {', '.join(unfinished)}")
    language = catalogue.metadata.get("Language", "")
    if not language:
        sys.exit(f"{source}: the header names no Language")
    texts = {entry.msgid: entry.msgstr for entry in catalogue if not entry.obsolete}
    partial = target + ".part"
    with open(partial, "w", encoding="utf-8") as out:
        json.dump({"language": language, "texts": texts}, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write("\n")
    os.replace(partial, target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
