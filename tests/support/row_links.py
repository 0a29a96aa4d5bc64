"""Follows every link to a file's row in a site folder and checks where it lands.

The links followed: each name on the name index pages (alle*.html), each
area link of the newest files and each row link of the new files
(neu*.html), each entry of the feed (neu.atom) that points into the
site, and the row of each file's record in the search's index (the record
shards suche.r.*.json; each record a word shard holds must be the same as
the record shard's). A link lands well when its page is in the folder, holds exactly one
element with its id, that element is a table row, and the row's first cell
begins with the file's name as the link shows it (the feed: its title).

Prints one line a problem, then "links N" with how many were followed.

Usage: /usr/bin/python3 row_links.py SITE-FOLDER [SITE-ADDRESS]
"""
import glob
import json
import os
import sys
import xml.etree.ElementTree as ElementTree
from urllib.parse import unquote, urlsplit

import html5lib

NAMESPACE = "{http://www.w3.org/1999/xhtml}"
ATOM = "{http://www.w3.org/2005/Atom}"


def text(element):
    return " ".join("".join(element.itertext()).split())


class Pages:
    """Each page parsed once: its elements by id."""

    def __init__(self, folder):
        self.folder = folder
        self.ids = {}

    def rows(self, name):
        if name not in self.ids:
            path = os.path.join(self.folder, name)
            found = {}
            if os.path.isfile(path):
                with open(path, "rb") as page:
                    document = html5lib.parse(page)
                for element in document.iter():
                    key = element.get("id")
                    if key is not None:
                        found.setdefault(key, []).append(element)
            else:
                found = None
            self.ids[name] = found
        return self.ids[name]


def check(pages, source, href, name, problems):
    parts = urlsplit(href)
    page = unquote(parts.path)
    ids = pages.rows(page)
    where = "%s: %s (%s)" % (source, href, name)
    if ids is None:
        problems.append(where + ": no such page")
        return
    found = ids.get(parts.fragment, [])
    if len(found) != 1:
        problems.append(where + ": %d elements with the id" % len(found))
        return
    row = found[0]
    if row.tag != NAMESPACE + "tr":
        problems.append(where + ": lands on a " + row.tag)
        return
    cells = [c for c in row if c.tag in (NAMESPACE + "td", NAMESPACE + "th")]
    shown = text(cells[0]) if cells else ""
    if not shown.startswith(name):
        problems.append(where + ": lands on the row of " + shown)


def main():
    folder = sys.argv[1]
    address = sys.argv[2] if len(sys.argv) > 2 else None
    pages = Pages(folder)
    problems = []
    followed = 0
    names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "alle*.html")))
    names += sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "neu*.html")))
    for page in names:
        with open(os.path.join(folder, page), "rb") as source:
            document = html5lib.parse(source)
        for row in document.iter(NAMESPACE + "tr"):
            cells = [c for c in row if c.tag == NAMESPACE + "td"]
            if not cells:
                continue
            links = [a for cell in cells for a in cell.iter(NAMESPACE + "a")]
            # The name: the first cell's text but for the link to the row.
            file_name = text(cells[0])
            for link in cells[0].iter(NAMESPACE + "a"):
                if link.get("class") == "at" and file_name.endswith(" " + text(link)):
                    file_name = file_name[: -len(text(link)) - 1]
            for link in links:
                href = link.get("href", "")
                if "#f-" not in href:
                    continue
                check(pages, page, href, file_name, problems)
                followed += 1
    feed = os.path.join(folder, "neu.atom")
    if address and os.path.isfile(feed):
        for entry in ElementTree.parse(feed).getroot().iter(ATOM + "entry"):
            title = entry.find(ATOM + "title").text or ""
            for link in entry.iter(ATOM + "link"):
                href = link.get("href", "")
                if href.startswith(address):
                    check(pages, "neu.atom", href[len(address):], title, problems)
                    followed += 1
    records = {}
    for path in sorted(glob.glob(os.path.join(folder, "suche.r.*.json"))):
        with open(path, encoding="utf-8") as shard:
            for record in json.load(shard):
                records[record[0]] = record
                check(pages, os.path.basename(path), record[6], record[1], problems)
                followed += 1
    for path in sorted(glob.glob(os.path.join(folder, "suche.w.*.json"))):
        with open(path, encoding="utf-8") as shard:
            for record in json.load(shard)["r"]:
                if records.get(record[0]) != record:
                    problems.append("%s: the record of %s is not the record shard's"
                                    % (os.path.basename(path), record[1]))
    for problem in problems:
        print(problem)
    print("links %d" % followed)


if __name__ == "__main__":
    main()
