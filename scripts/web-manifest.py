#!/usr/bin/python3
"""Writes the site's service worker: web/sw.js with this build's name and the size and SHA-256 of
every file it keeps offline, so that it caches only whole files of this very build.

    scripts/web-manifest.py SITE            (SITE/sw.js from web/sw.js)

The build's name is a hash of every file's hash: any change of any file is a new build, and a new
sw.js is what makes the browser install it.
"""
import hashlib
import json
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(REPO, 'web', 'sw.js')
LATER_FOLDER = 'music'  # fetched when the game first wants a track, kept once it came


def manifest(site):
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, '/')
            if relative == 'sw.js':
                continue
            with open(path, 'rb') as file:
                body = file.read()
            files[relative] = {'size': len(body), 'sha256': hashlib.sha256(body).hexdigest()}
    return dict(sorted(files.items()))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split('\n\n')[1].strip())
    site = sys.argv[1]
    files = manifest(site)
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(TEMPLATE, encoding='utf-8') as template:
        worker = template.read()
    worker = worker.replace('@BUILD@', build).replace('@FILES@', json.dumps(files, indent=1))
    worker = worker.replace('@LATER@', LATER_FOLDER + '/')
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as out:
        out.write(worker)
    print(build)


if __name__ == '__main__':
    main()
