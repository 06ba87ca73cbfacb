#!/usr/bin/python3
# The documentation holds together: every relative link and image in README.md and docs/*.md names a file
# that exists, every anchor (#heading) names a heading of the page it points into, as GitHub makes the
# anchors, and every page of docs/ is reached from the README by following links. A path of the project
# named in backticks (`src/model/works.cpp`, `web/page/`) names a file or folder that exists, so that a
# renamed file cannot leave the pages (the design's "where a change goes" above all) pointing at nothing;
# a path with a placeholder (NAME, LANG, de, <target>, *) is an example and is left alone.
#
# Before the real pages it checks itself on a small fixture: a table of headings with the anchors GitHub
# gives them, and a set of pages with one fault of each kind, each of which it must name.
#
# usage: check_links.py SOURCE_DIR
import os
import re
import sys
import tempfile

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
HTML_LINK = re.compile(r"""<(?:a|img)\s[^>]*?(?:href|src)=["']([^"']+)["']""", re.IGNORECASE)
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"(`+)(.+?)\1")
PROJECT_PATH = re.compile(r"`((?:\.ci|benchmarks|cmake|docs|packaging|resources|src|tests|tools|web)/[^`\s]*)`")
EXAMPLE_PATH = re.compile(r"NAME|LANG|[*…<>{}]|\.\.\.|(?:^|/)de(?:/|\.json$)")


def anchor(heading):
    """The anchor GitHub gives a heading: its text as shown, lower case, without punctuation but for
    hyphens and underscores, spaces made hyphens."""
    text = INLINE_CODE.sub(lambda m: m.group(2), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link shows its text
    text = re.sub(r"<[^>]+>", "", text)  # HTML tags show nothing
    text = text.replace("*", "").replace("~", "")
    text = re.sub(r"(?<!\w)_+|_+(?!\w)", "", text)  # emphasis, not a word's own underscores
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in "-_ ")
    return text.replace(" ", "-")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers: as they stand, and with inline code
    blanked out."""
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line, INLINE_CODE.sub(lambda m: " " * len(m.group(0)), line)


def anchors_of(path, cache={}):
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        seen, found = {}, set()
        fenced = False
        for line in text.split("\n"):
            if FENCE.match(line):
                fenced = not fenced
                continue
            m = HEADING.match(line)
            if fenced or not m:
                continue
            base = anchor(m.group(2))
            n = seen.get(base, 0)
            seen[base] = n + 1
            found.add(base if n == 0 else f"{base}-{n}")
        found |= set(re.findall(r"""<a\s+(?:name|id)=["']([^"']+)["']""", text))
        cache[path] = found
    return cache[path]


def check(root, pages):
    """Faults of the pages (paths relative to root) and of docs/ as a whole, one line each."""
    faults, links = [], {}
    for page in pages:
        path = os.path.join(root, page)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        links[page] = set()
        for number, raw, line in prose_lines(text):
            for named in PROJECT_PATH.findall(raw):
                if EXAMPLE_PATH.search(named):
                    continue
                file = os.path.join(root, named.rstrip("/"))
                if not (os.path.exists(file) or os.path.exists(file + ".cpp")):
                    faults.append(f"{page}:{number}: `{named}`: no such file in the project")
            for target in LINK.findall(line) + HTML_LINK.findall(line):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
                    continue  # http:, https:, mailto:: not ours to check
                where = f"{page}:{number}: {target}"
                file_part, _, fragment = target.partition("#")
                resolved = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
                if not os.path.exists(resolved):
                    faults.append(f"{where}: no such file")
                    continue
                relative = os.path.relpath(resolved, root).replace(os.sep, "/")
                if relative.endswith(".md"):
                    links[page].add(relative)
                if fragment:
                    if not resolved.endswith(".md"):
                        faults.append(f"{where}: an anchor into a file that is no Markdown page")
                    elif fragment not in anchors_of(resolved):
                        faults.append(f"{where}: no heading with the anchor #{fragment} in {relative}")
    # Every page of docs/ is reached from the README.
    reached, todo = {"README.md"}, ["README.md"]
    while todo:
        page = todo.pop()
        for target in links.get(page, ()):
            if target not in reached:
                reached.add(target)
                todo.append(target)
    for page in pages:
        if page.startswith("docs/") and page not in reached:
            faults.append(f"{page}: not reached from README.md")
    return faults


def pages_of(root):
    docs = os.path.join(root, "docs")
    return ["README.md"] + sorted("docs/" + name for name in os.listdir(docs) if name.endswith(".md"))


def self_check():
    """The checker finds what it is for; returns the faults of the checker itself."""
    problems = []
    headings = [
        ("Plots for handouts: `xray-plot`", "plots-for-handouts-xray-plot"),
        ("Native: `make bench`", "native-make-bench"),
        ("The bench's own answer", "the-benchs-own-answer"),
        ("Installable, and offline after one visit", "installable-and-offline-after-one-visit"),
        ("On a phone, a tablet: the compact arrangement", "on-a-phone-a-tablet-the-compact-arrangement"),
        ("Accessibility: the spectrum without sight", "accessibility-the-spectrum-without-sight"),
        ("Где меняется код — `works.cpp`", "где-меняется-код--workscpp"),
        ("A [linked](x.md) *word* and model_test", "a-linked-word-and-model_test"),
    ]
    for heading, expected in headings:
        if anchor(heading) != expected:
            problems.append(f"anchor of {heading!r}: {anchor(heading)!r}, not {expected!r}")
    fixture = {
        "README.md": "# Top\n\n[good](docs/a.md#twice-1) [self](#top) [gone](docs/missing.md)\n"
                     "```\n[in code](docs/nowhere.md)\n```\n`[inline](docs/nowhere.md)`\n"
                     "![picture](docs/p.png) [web](https://example.org/x.md)\n",
        "docs/a.md": "# Twice\n## Twice\n[back](../README.md#top) [wrong anchor](b.md#nowhere)\n"
                     "[anchor into a picture](p.png#x)\n"
                     "`docs/b.md` `docs/gone.md` `src/NAME.cpp` `resources/de/x.png` `tests/t`\n",
        "tests/t.cpp": "",
        "docs/b.md": "# B\n",
        "docs/island.md": "# Reached by no one\n[a](a.md)\n",
        "docs/p.png": "",
    }
    expected = [
        "README.md:3: docs/missing.md: no such file",
        "docs/a.md:3: b.md#nowhere: no heading with the anchor #nowhere in docs/b.md",
        "docs/a.md:4: p.png#x: an anchor into a file that is no Markdown page",
        "docs/a.md:5: `docs/gone.md`: no such file in the project",
        "docs/island.md: not reached from README.md",
    ]
    with tempfile.TemporaryDirectory() as root:
        for name, text in fixture.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        found = check(root, pages_of(root))
    if sorted(found) != sorted(expected):
        problems.append("on the fixture it found:\n  " + "\n  ".join(found) +
                        "\nwhere it should have found:\n  " + "\n  ".join(expected))
    return problems


def main():
    if len(sys.argv) != 2:
        print("usage: check_links.py SOURCE_DIR", file=sys.stderr)
        return 2
    problems = self_check()
    for problem in problems:
        print(f"check_links itself: {problem}")
    root = sys.argv[1]
    pages = pages_of(root)
    faults = check(root, pages)
    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages; {len(faults)} faults")
    return 1 if faults or problems else 0


if __name__ == "__main__":
    sys.exit(main())
