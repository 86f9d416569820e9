#!/usr/bin/env python3
"""Packs the browser build into a folder any static host can serve.

    web-package.py EMITTED OUT --res RES --font SRC DEST --icons ICONS

EMITTED holds what the compiler wrote (index.html, index.js, index.wasm, index.worker.js);
OUT receives the site:

  index.html              the page (the only file without a hash in its name), carrying the
                          build's file table
  sw.js                   the service worker (a fixed name: a browser asks for it again)
  manifest.webmanifest    the web app manifest, icons/ its icons
  game.<hash>.js/.wasm/.worker.js   the engine
  files/<hash>/<name>     every resource, one file each, under its content's hash

The file table maps each resource's path in the game's file system (/res/..., the font) to
its hashed address, its size and its group: "start" files are fetched before the game starts
(the first screens need them), "later" ones after the title or when the game asks for one.
A file whose content changes changes its address, so a host may cache every file but the
page forever, and a new deployment costs only what changed.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys

# What the first screens do not need: the 67 pictures (each fetched when its chooser page
# asks or in the background after the title) and the long music tracks.
LATER = [re.compile(p) for p in (r'^/res/picture/', r'^/res/music/(main|draw)\.mp3$',
                                 r'^/res/yindao\.png$')]
HASH_LENGTH = 16


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def write_hashed(out, data, name):
    """Writes data as files/<hash>/<name> under out; answers the address."""
    address = 'files/%s/%s' % (content_hash(data), name)
    path = os.path.join(out, address)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    return address


def resource_files(res, font_src, font_dest):
    """(path in the game's file system, path on disk) of every resource."""
    for folder, dirs, names in os.walk(res):
        dirs.sort()
        for name in sorted(names):
            disk = os.path.join(folder, name)
            yield '/res/' + os.path.relpath(disk, res).replace(os.sep, '/'), disk
    yield font_dest, font_src


def pack_engine(emitted, out):
    """Copies the compiled engine under hashed names; answers {emitted name: address}."""
    names = {}
    for emitted_name, stem, ext in (('index.wasm', 'game', '.wasm'),
                                    ('index.worker.js', 'game', '.worker.js'),
                                    ('index.js', 'game', '.js')):
        path = os.path.join(emitted, emitted_name)
        if not os.path.exists(path):
            continue
        with open(path, 'rb') as f:
            data = f.read()
        address = '%s.%s%s' % (stem, content_hash(data), ext)
        with open(os.path.join(out, address), 'wb') as f:
            f.write(data)
        names[emitted_name] = address
    return names


def page(emitted, build, boot):
    """The compiler's page with its own script tag replaced by the build's table and loader."""
    with open(os.path.join(emitted, 'index.html'), encoding='utf-8') as f:
        html = f.read()
    tag = re.compile(r'<script[^>]*src="index\.js"[^>]*></script>')
    if not tag.search(html):
        sys.exit('web-package: the emitted page has no script tag for index.js')
    table = '<script>var tintmoorBuild = %s;\n%s</script>' % (json.dumps(
        build, separators=(',', ':'), sort_keys=True), boot)
    return tag.sub(lambda _: table, html, count=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('emitted')
    parser.add_argument('out')
    parser.add_argument('--res', required=True)
    parser.add_argument('--font', nargs=2, required=True, metavar=('SRC', 'DEST'))
    parser.add_argument('--web', required=True, help='engine/platform/web (sw.js, manifest)')
    parser.add_argument('--icons', required=True, help='the folder of icon PNGs')
    args = parser.parse_args()

    # A fresh folder each time: a host copy of it holds exactly this build.
    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    engine = pack_engine(args.emitted, args.out)
    files = {}
    for game_path, disk in resource_files(args.res, *args.font):
        with open(disk, 'rb') as f:
            data = f.read()
        later = any(p.search(game_path) for p in LATER)
        files[game_path] = {
            'url': write_hashed(args.out, data, os.path.basename(disk)),
            'size': len(data),
            'group': 'later' if later else 'start',
        }
    icons_out = os.path.join(args.out, 'icons')
    shutil.copytree(args.icons, icons_out)
    shutil.copy(os.path.join(args.web, 'manifest.webmanifest'), args.out)

    # The build's name: every address it uses, so any change makes a new one.
    addresses = sorted(engine.values()) + sorted(f['url'] for f in files.values())
    version = content_hash('\n'.join(addresses).encode())
    build = {
        'version': version,
        'engine': engine,
        'wasmSize': os.path.getsize(os.path.join(args.out, engine['index.wasm'])),
        'files': files,
    }
    with open(os.path.join(args.out, 'index.html'), 'w', encoding='utf-8') as f:
        with open(os.path.join(args.web, 'web-boot.js'), encoding='utf-8') as boot:
            f.write(page(args.emitted, build, boot.read()))
    with open(os.path.join(args.web, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    # The worker's bytes change with each build, which is how a browser learns of an update.
    with open(os.path.join(args.out, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write('// build %s\n' % version + worker)

    start = sum(f['size'] for f in files.values() if f['group'] == 'start')
    later = sum(f['size'] for f in files.values() if f['group'] == 'later')
    print('web-package: build %s: engine %s; %d files, %d KB at start, %d KB later' %
          (version, ', '.join(sorted(engine.values())), len(files), start // 1024,
           later // 1024))


if __name__ == '__main__':
    main()
