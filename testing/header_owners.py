#!/usr/bin/env python3
"""Every header of ours that a target's sources include, directly or not, belongs to that target
or to a library it links.

A header belongs to the target that compiles the .cpp beside it of the same name, or, when it
has none, to the targets with sources in its folder (or that list it, as header-only INTERFACE
targets do). Headers in tests/ folders are left to the folder table (testing/layers.txt).
Reads CMake's file API (the codemodel) and Ninja's record of the headers each object included
(one `ninja -t deps` for the whole build); objects not built yet are passed over. In a unity
build an object compiles a batch of sources, and a finding names the batch.

usage: header_owners.py SOURCE_DIR BUILD_DIR NINJA CMAKE
"""
import functools
import json
import os
import pathlib
import re
import subprocess
import sys
from collections import defaultdict

LIBRARIES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}
# The line that opens an object's entry in `ninja -t deps`; its headers follow, indented.
DEPS_ENTRY = re.compile(r"(.+): #deps \d+, deps mtime -?\d+ \((VALID|STALE)\)")


def recorded_headers(ninja, build):
    """Every object in Ninja's deps log with the headers it included, from one call for the whole
    build (a call per object took minutes)."""
    out = subprocess.run([ninja, "-C", str(build), "-t", "deps"], capture_output=True, text=True)
    if out.returncode != 0:
        return {}
    headers = {}
    current = None
    for line in out.stdout.splitlines():
        if line.startswith((" ", "\t")):
            if current is not None:
                current.append(line.strip())
            continue
        entry = DEPS_ENTRY.fullmatch(line)
        current = headers.setdefault(entry.group(1), []) if entry else None
    return headers


def main(source, build, ninja, cmake):
    reply = build / ".cmake/api/v1/reply"
    indexes = sorted(reply.glob("index-*.json"))
    if not indexes:
        # CMake answers a query it finds when it starts; the first configure only wrote it.
        subprocess.run([cmake, str(build)], check=True, capture_output=True)
        indexes = sorted(reply.glob("index-*.json"))
    if not indexes:
        print("CMake wrote no file API reply in", reply)
        return 1
    index = json.loads(indexes[-1].read_text())
    codemodel = json.loads((reply / index["reply"]["codemodel-v2"]["jsonFile"]).read_text())
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        targets[entry["id"]] = json.loads((reply / entry["jsonFile"]).read_text())

    cpp_owner = {}                  # source .cpp -> target id
    folder_owners = defaultdict(set)  # folder -> target ids with sources there
    listed = defaultdict(set)       # header listed as a source -> target ids
    for tid, t in targets.items():
        for s in t.get("sources", []):
            if s.get("isGenerated"):
                continue
            path = pathlib.PurePosixPath(s["path"])
            if path.is_absolute():
                continue
            folder_owners[str(path.parent)].add(tid)
            if path.suffix in (".cpp", ".cc"):
                cpp_owner[str(path)] = tid
            else:
                listed[str(path)].add(tid)

    def owners(header):
        path = pathlib.PurePosixPath(header)
        beside = str(path.with_suffix(".cpp"))
        if beside in cpp_owner:
            return {cpp_owner[beside]} | listed[header]
        return folder_owners[str(path.parent)] | listed[header]

    @functools.cache
    def ours(header):
        """The header's path in the source tree; None for a system header, one the build made
        and a test's. Asked once per header: most objects include the same ones."""
        if not header.endswith((".h", ".hpp")):
            return None
        full = (build / header).resolve() if not header.startswith("/") else pathlib.Path(header)
        try:
            relative = str(full.relative_to(source))
        except ValueError:
            return None
        if relative.startswith("build") or "/tests/" in "/" + relative:
            return None
        return relative

    def unity_batch(path):
        """The sources a unity source includes, as a finding names them."""
        sources = re.findall(r'#include "([^"]+)"', pathlib.Path(path).read_text())
        shown = [os.path.relpath(f, source) if pathlib.Path(f).is_relative_to(source) else f for f in sources]
        return "one of " + ", ".join(shown)

    recorded = recorded_headers(ninja, build)
    problems = []
    checked = 0
    for tid, t in targets.items():
        if t["type"] == "INTERFACE_LIBRARY" or "compileGroups" not in t:
            continue
        linked = {tid} | {d["id"] for d in t.get("dependencies", []) if targets[d["id"]]["type"] in LIBRARIES}
        objects = []
        for s in t.get("sources", []):
            if "compileGroupIndex" not in s or s.get("isGenerated"):
                continue
            path = pathlib.PurePosixPath(s["path"])
            if path.is_absolute() and path.is_relative_to(build):
                # A unity source, which includes a batch of the target's sources: its object sits
                # beside it, and a finding names the batch.
                obj = str(path.relative_to(build)) + ".o"
                objects.append((unity_batch(path), obj))
            elif not path.is_absolute():
                # Ninja's object path: the source relative to the target's folder, ".." as "__".
                relative = os.path.relpath(s["path"], t["paths"]["source"]).replace("..", "__")
                obj = os.path.normpath(os.path.join(t["paths"]["build"], "CMakeFiles", t["name"] + ".dir", relative + ".o"))
                objects.append((s["path"], obj))
        seen = set()
        for source_path, obj in objects:
            if obj not in recorded:
                continue
            checked += 1
            for header in recorded[obj]:
                relative = ours(header)
                if relative is None or (relative, source_path) in seen:
                    continue
                seen.add((relative, source_path))
                own = owners(relative)
                if own and not own & linked:
                    names = ", ".join(sorted(targets[o]["name"] for o in own))
                    problems.append(f"{source_path}: includes {relative}, which belongs to {names}; "
                                    f"{t['name']} does not link it")
                elif not own:
                    problems.append(f"{source_path}: includes {relative}, which belongs to no target")
    if checked == 0:
        print("no built objects to check; build first")
        return 0
    for p in sorted(set(problems)):
        print(p)
    print(f"{checked} objects checked, {len(set(problems))} headers outside what their target links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve(), sys.argv[3], sys.argv[4]))
