#!/usr/bin/env python3
"""Checks that the folders of engine/ and game/ form layers: no two folders include each other,
directly or around a longer loop. A folder is engine/<name> or game/<name> (files directly in
engine/ or game/ count as that top folder). Prints every loop found and exits 1 when there is one.

    tools/check_include_layers.py [SOURCE_ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:engine|game)/[^"]+)"', re.M)
TOPS = ("engine", "game")


def folder_of(rel):
    parts = rel.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def include_graph(root):
    graph = {}
    for top in TOPS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                here = folder_of(os.path.relpath(path, root).replace(os.sep, "/"))
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    there = folder_of(target)
                    if there != here:
                        graph.setdefault(here, {}).setdefault(there, path)
                graph.setdefault(here, {})
    return graph


def loops(graph):
    """Strongly connected groups of more than one folder (Tarjan's algorithm)."""
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    args = sys.argv[1:]
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(__doc__.strip())
        return 2
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    graph = include_graph(root)
    found = loops(graph)
    for group in found:
        print("include loop between folders: " + ", ".join(group))
        for a in group:
            for b in group:
                if b in graph.get(a, {}):
                    print("  %s -> %s (first in %s)" % (a, b, os.path.relpath(graph[a][b], root)))
    if found:
        return 1
    print("%d folders, no include loops" % len(graph))
    return 0


if __name__ == "__main__":
    sys.exit(main())
