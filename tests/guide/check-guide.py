#!/usr/bin/env python3
"""Checks the built user's guide against its sources.

  check-guide.py SOURCE_DIR BUILT_DIR

Every Markdown page has its HTML page; every link and picture a page names
exists (a fragment must name an id on its page); no link still points at a
.md file; every page is reachable from the contents; every picture kept
beside the sources is shown somewhere. Prints each fault and exits 1.
"""
import html.parser
import pathlib
import sys
import urllib.parse


class PageLinks(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []  # (tag, target)
        self.ids = set()
        self.images_without_text = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append((tag, attrs["href"]))
        elif tag in ("img", "script") and "src" in attrs:
            self.links.append((tag, attrs["src"]))
            if tag == "img" and not (attrs.get("alt") or "").strip():
                self.images_without_text += 1
        elif tag == "link" and "href" in attrs:
            self.links.append((tag, attrs["href"]))


def read(path):
    parser = PageLinks()
    parser.feed(path.read_text(encoding="utf-8"))
    return parser


def main(source, built):
    faults = []
    sources = sorted(p.stem for p in source.glob("*.md"))
    pages = {}
    for name in sources:
        page = built / (name + ".html")
        if not page.is_file():
            faults.append(f"{name}.md: no {page}")
            continue
        pages[page.name] = read(page)

    linked = {}  # page name -> pages it links to
    shown = set()
    for name, parser in pages.items():
        linked[name] = set()
        if parser.images_without_text:
            faults.append(f"{name}: {parser.images_without_text} picture(s) without a text (alt)")
        for tag, target in parser.links:
            parts = urllib.parse.urlsplit(target)
            if parts.scheme or parts.netloc:
                continue  # outside addresses are not the guide's to check
            path = urllib.parse.unquote(parts.path)
            if path.endswith(".md"):
                faults.append(f"{name}: link to a source file {target}")
                continue
            file = built / path if path else built / name
            if not file.is_file():
                faults.append(f"{name}: {target} does not exist")
                continue
            if tag == "img":
                shown.add(file.resolve())
            if file.suffix == ".html":
                linked[name].add(file.name)
                if parts.fragment and parts.fragment not in pages.get(file.name, read(file)).ids:
                    faults.append(f"{name}: {target}: no such place on the page")

    reached, todo = set(), ["index.html"]
    while todo:
        page = todo.pop()
        if page in reached or page not in pages:
            continue
        reached.add(page)
        todo.extend(linked.get(page, ()))
    for page in sorted(set(pages) - reached):
        faults.append(f"{page}: not reachable from index.html")

    for picture in sorted((source / "pictures").glob("*.png")):
        if (built / "pictures" / picture.name).resolve() not in shown:
            faults.append(f"pictures/{picture.name}: shown on no page")

    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages, {len(shown)} pictures checked")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])))
