#!/usr/bin/env python3
"""Writes the console's help pages (html/) from topics.tsv: one page
"topic<N>.html" per topic and the contents page "index.html"."""
import html
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
STYLE = ("body { font-family: sans-serif; margin: 12px; } h1 { font-size: 18px; color: #1f3b5c; } "
         "p { font-size: 13px; line-height: 140%; } a { color: #1f5fa8; }")


def page(title, body):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>"
            "<style>%s</style></head>\n<body>\n<h1>%s</h1>\n%s\n</body></html>\n"
            % (html.escape(title), STYLE, html.escape(title), body))


def main():
    topics = []
    for line in (HERE / "topics.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        number, title, text = line.split("\t")
        topics.append((int(number), title, text))
    out = HERE / "html"
    out.mkdir(exist_ok=True)
    for old in out.glob("*.html"):
        old.unlink()
    for number, title, text in topics:
        paragraphs = "\n".join("<p>%s</p>" % html.escape(p.strip()) for p in text.split(" | "))
        paragraphs += '\n<p><a href="index.html">Contents</a></p>'
        (out / ("topic%d.html" % number)).write_text(page(title, paragraphs), encoding="utf-8")
    items = "\n".join('<li><a href="topic%d.html">%s</a></li>' % (n, html.escape(t))
                      for n, t, _ in sorted(topics, key=lambda row: row[1].lower()))
    (out / "index.html").write_text(
        page("Help Topics", "<p>The help of the Tavro Veyra dispatch console.</p>\n<ul>\n%s\n</ul>" % items),
        encoding="utf-8")


if __name__ == "__main__":
    main()
