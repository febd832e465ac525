#!/usr/bin/python3
"""Checks the translation catalogues against the code: every text key the code shows (the
arguments of tr() and shownText(), as xgettext collects them) is translated in every catalogue,
no catalogue keeps a key the code no longer shows, and each translation has the printf directives
of the Korean text in the same order. Prints every fault; exits 1 when there is one.
Usage: check_catalogues.py SOURCE_DIR CATALOGUE.po..."""
import pathlib
import re
import subprocess
import sys
import tempfile

import polib

DIRECTIVE = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[a-zA-Z%]")
SOURCE_LANGUAGE = "ko"


def keys_in_code(source_dir):
    files = sorted(str(p) for p in pathlib.Path(source_dir).rglob("*") if p.suffix in (".cpp", ".h"))
    with tempfile.NamedTemporaryFile(suffix=".pot") as template:
        subprocess.run(["xgettext", "--language=C++", "--keyword=tr", "--keyword=shownText", "--omit-header",
                        "--from-code=UTF-8", "-o", template.name] + files, check=True)
        return {entry.msgid for entry in polib.pofile(template.name)}


def directives(text):
    return [d for d in DIRECTIVE.findall(text) if d != "%%"]


def main(source_dir, paths):
    wanted = keys_in_code(source_dir)
    catalogues = {path: polib.pofile(path) for path in paths}
    korean = next((c for c in catalogues.values() if c.metadata.get("Language") == SOURCE_LANGUAGE), None)
    if korean is None:
        return [f"no catalogue has Language: {SOURCE_LANGUAGE}"]
    source_texts = {entry.msgid: entry.msgstr for entry in korean}
    faults = []
    for path, catalogue in catalogues.items():
        texts = {entry.msgid: entry for entry in catalogue if not entry.obsolete}
        for key in sorted(wanted - texts.keys()):
            faults.append(f"{path}: no text for {key}")
        for key in sorted(texts.keys() - wanted):
            faults.append(f"{path}: {key} is shown nowhere in the code")
        for key, entry in sorted(texts.items()):
            if not entry.translated():
                faults.append(f"{path}: {key} is not translated")
            elif key in source_texts and directives(entry.msgstr) != directives(source_texts[key]):
                faults.append(f"{path}: {key} has {directives(entry.msgstr)}, the Korean has "
                              f"{directives(source_texts[key])}")
    return faults


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    found = main(sys.argv[1], sys.argv[2:])
    for fault in found:
        print(fault)
    sys.exit(1 if found else 0)
