#!/usr/bin/python3
# Every id of the source catalogue is used by the program, and every id the program names exists in it.
# The program names an id as a string literal in its C++ or JavaScript sources ("bench.get.text"); an id
# built from parts ("quiz.position." + n, `quiz.position.${n}`) is named by its literal prefix, which must
# then begin at least one id. The other languages' catalogues hold no id that the source one lacks.
#
# usage: catalogue_ids.py SOURCE_DIR
import glob
import json
import os
import re
import sys

ROOTS = ["bench", "about", "chooser", "work", "error", "display", "quiz", "identify", "page", "spectrum", "plot", "atlas",
         "record"]
LITERAL = re.compile(r"""["'`]((?:%s)\.[A-Za-z0-9_.]*)(?:["'`]|\$\{)""" % "|".join(ROOTS))


def main():
    source = sys.argv[1]
    texts_dir = os.path.join(source, "resources", "texts")
    with open(os.path.join(texts_dir, "ru.json"), encoding="utf-8") as f:
        ids = set(json.load(f))
    files = [p for pattern in ("src/**/*.cpp", "src/**/*.h", "web/page/**/*.js", "web/bindings/*.cpp", "web/tools/*.mjs")
             for p in glob.glob(os.path.join(source, pattern), recursive=True)]
    named, prefixes = set(), set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            for literal in LITERAL.findall(f.read()):
                (prefixes if literal.endswith(".") else named).add(literal)
    faults = []
    faults += [f"named but not in ru.json: {i}" for i in sorted(named - ids)]
    faults += [f"a prefix that begins no id: {p}" for p in sorted(prefixes) if not any(i.startswith(p) for i in ids)]
    # The quiz texts are reached through the quiz's name (quiz.NAME.qN...): the model builds every id of a
    # quiz from the name its shape gives.
    with open(os.path.join(source, "src", "model", "works.cpp"), encoding="utf-8") as f:
        quiz_names = set(re.findall(r'"([a-z]+)"', f.read()))
    used = set(named)
    for i in ids:
        if any(i.startswith(p) for p in prefixes if p.count(".") >= 2):
            used.add(i)
        m = re.match(r"quiz\.([a-z]+)\.q\d+\.", i)
        if m and m.group(1) in quiz_names:
            used.add(i)
    faults += [f"in ru.json but never used: {i}" for i in sorted(ids - used)]
    for path in sorted(glob.glob(os.path.join(texts_dir, "*.json"))):
        with open(path, encoding="utf-8") as f:
            extra = set(json.load(f)) - ids
        faults += [f"{os.path.basename(path)} has an id that ru.json lacks: {i}" for i in sorted(extra)]
    for fault in faults:
        print(fault)
    print(f"{len(ids)} ids, {len(named)} named in the sources, {len(prefixes)} prefixes; {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
