#!/usr/bin/env python3
"""Draws the program's layers from the build: the lumo_layer() calls of
CMakeLists.txt and the header trees of cmake/layers.cmake. With --check FILE
it fails when the picture between FILE's layer markers is not the one the
build gives, so the architecture document cannot drift from the build.
Usage: layer_graph.py [--check FILE | --write FILE]"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BEGIN, END = '<!-- layers: drawn by scripts/layer_graph.py -->', '<!-- layers: end -->'


def calls(text, name):
    """The argument lists of every call of `name` in a CMake file, comments dropped."""
    text = re.sub(r'#[^\n]*', '', text)
    return [m.group(1).split() for m in re.finditer(r'\b' + name + r'\(([^)]*)\)', text)]


def layers():
    """Layer -> (direct lower layers, header trees, system libraries), in the build's order."""
    out = {}
    for args in calls((ROOT / 'CMakeLists.txt').read_text(encoding='utf-8'), 'lumo_layer'):
        name, part = args[0], None
        below, headers, libs = [], [], []
        for a in args[1:]:
            if a in ('BELOW', 'HEADERS', 'LIBS'):
                part = {'BELOW': below, 'HEADERS': headers, 'LIBS': libs}[a]
            elif part is not None:
                part.append(a)
        out[name] = (below, headers, libs)
    return out


def header_trees():
    """Tree name -> the folders or files it exposes."""
    found = calls((ROOT / 'cmake' / 'layers.cmake').read_text(encoding='utf-8'), 'lumo_include_tree')
    return {args[0]: args[1:] for args in found if not args[0].startswith('$')}


def tier(name, graph, memo):
    if name not in memo:
        memo[name] = 1 + max((tier(b, graph, memo) for b in graph[name][0]), default=-1)
    return memo[name]


def picture():
    graph, trees = layers(), header_trees()
    memo = {}
    for name in graph:
        tier(name, graph, memo)
    top = max(memo.values())
    lines = ['```']
    for t in range(top, -1, -1):
        names = sorted(n for n in graph if memo[n] == t)
        lines.append(f'tier {t}   ' + '   '.join(n + '/' for n in names))
    lines.append('')
    width = max(len(n) for n in graph) + 2
    for t in range(top, -1, -1):
        for n in sorted(n for n in graph if memo[n] == t):
            below, headers, libs = graph[n]
            row = f'{n + "/":<{width}}'
            row += ('includes ' + ' '.join(b + '/' for b in sorted(below))) if below else 'includes no layer'
            if headers:
                row += '; headers ' + ' '.join(
                    ' '.join(p if '.' in p else p + '/' for p in trees.get(h, [h])) for h in headers)
            if libs:
                row += '; links ' + ' '.join(libs)
            lines.append(row)
    lines.append('')
    lines.append('A layer includes the layers it names and, through them, every layer below those.')
    lines.append('```')
    return '\n'.join(lines)


def block(text, path):
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        sys.exit(f'{path}: no layer markers')
    return start + len(BEGIN), end


def main(argv):
    drawn = picture()
    if len(argv) == 3 and argv[1] in ('--check', '--write'):
        path = Path(argv[2])
        text = path.read_text(encoding='utf-8')
        a, b = block(text, path)
        if argv[1] == '--write':
            path.write_text(text[:a] + '\n' + drawn + '\n' + text[b:], encoding='utf-8')
            return 0
        if text[a:b].strip() != drawn.strip():
            print(f'{path}: the layer picture is not the build\'s; run scripts/layer_graph.py --write {path}',
                  file=sys.stderr)
            print(drawn, file=sys.stderr)
            return 1
        return 0
    if len(argv) == 1:
        print(drawn)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
