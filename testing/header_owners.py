#!/usr/bin/env python3
"""Every header of ours that a target's sources include, directly or not, belongs to that target
or to a library it links.

A header belongs to the target that compiles the .cpp beside it of the same name, or, when it
has none, to the targets with sources in its folder (or that list it, as header-only INTERFACE
targets do). Headers in tests/ folders are left to the folder table (testing/layers.txt).
Reads CMake's file API (the codemodel) and Ninja's record of the headers each object included;
objects not built yet are passed over.

usage: header_owners.py SOURCE_DIR BUILD_DIR NINJA CMAKE
"""
import json
import os
import pathlib
import subprocess
import sys
from collections import defaultdict

LIBRARIES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}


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

    problems = []
    checked = 0
    for tid, t in targets.items():
        if t["type"] == "INTERFACE_LIBRARY" or "compileGroups" not in t:
            continue
        linked = {tid} | {d["id"] for d in t.get("dependencies", []) if targets[d["id"]]["type"] in LIBRARIES}
        objects = []
        for s in t.get("sources", []):
            if "compileGroupIndex" in s and not s.get("isGenerated"):
                # Ninja's object path: the source relative to the target's folder, ".." as "__".
                relative = os.path.relpath(s["path"], t["paths"]["source"]).replace("..", "__")
                obj = os.path.normpath(os.path.join(t["paths"]["build"], "CMakeFiles", t["name"] + ".dir", relative + ".o"))
                objects.append((s["path"], obj))
        seen = set()
        for source_path, obj in objects:
            out = subprocess.run([ninja, "-C", str(build), "-t", "deps", obj], capture_output=True, text=True)
            if out.returncode != 0 or "(VALID)" not in out.stdout and "(STALE)" not in out.stdout:
                continue
            checked += 1
            for line in out.stdout.splitlines()[1:]:
                header = line.strip()
                if not header or not header.endswith((".h", ".hpp")):
                    continue
                full = (build / header).resolve() if not header.startswith("/") else pathlib.Path(header)
                try:
                    relative = str(full.relative_to(source))
                except ValueError:
                    continue  # a system header or one the build made
                if relative.startswith("build") or "/tests/" in "/" + relative:
                    continue
                if (relative, source_path) in seen:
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
