#!/usr/bin/env python3
"""Writes the console's help pages (html/) from topics.tsv: one page
"topic<N>.html" per topic and the contents page "index.html".

    resources/help/make_help.py [--check]

--check writes nothing and fails when the committed pages differ from the table."""
import html
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
STYLE = ("body { font-family: sans-serif; margin: 12px; } h1 { font-size: 18px; color: #1f3b5c; } "
         "p { font-size: 13px; line-height: 140%; } a { color: #1f5fa8; }")


def page(title, body):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>"
            "<style>%s</style></head>\n<body>\n<h1>%s</h1>\n%s\n</body></html>\n"
            % (html.escape(title), STYLE, html.escape(title), body))


def made_pages():
    """The pages the table makes, by file name."""
    topics = []
    for line in (HERE / "topics.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        number, title, text = line.split("\t")
        topics.append((int(number), title, text))
    pages = {}
    for number, title, text in topics:
        paragraphs = "\n".join("<p>%s</p>" % html.escape(p.strip()) for p in text.split(" | "))
        paragraphs += '\n<p><a href="index.html">Contents</a></p>'
        pages["topic%d.html" % number] = page(title, paragraphs)
    items = "\n".join('<li><a href="topic%d.html">%s</a></li>' % (n, html.escape(t))
                      for n, t, _ in sorted(topics, key=lambda row: row[1].lower()))
    pages["index.html"] = page(
        "Help Topics", "<p>The help of the Tavro Veyra dispatch console.</p>\n<ul>\n%s\n</ul>" % items)
    return pages


def main():
    pages = made_pages()
    out = HERE / "html"
    if "--check" in sys.argv[1:]:
        committed = {f.name: f.read_text(encoding="utf-8") for f in out.glob("*.html")} if out.is_dir() else {}
        stale = sorted(n for n in pages.keys() | committed.keys() if pages.get(n) != committed.get(n))
        for name in stale:
            print("help page %s differs from topics.tsv (run resources/help/make_help.py)" % name)
        if stale:
            return 1
        print("up to date")
        return 0
    out.mkdir(exist_ok=True)
    for old in out.glob("*.html"):
        old.unlink()
    for name, text in pages.items():
        (out / name).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
