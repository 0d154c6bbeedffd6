#!/usr/bin/env python3
"""Reads a Word document with python-docx and prints what a test checks, as JSON:
the tables (a row a list of cells, merged cells once, each cell its
paragraphs with their text and indents in twips), the body's paragraphs, the
inline pictures with their size in twips, and the sections' page sizes."""

import json
import sys

import docx

EMU_PER_TWIP = 635


def twips(length):
    return None if length is None else round(length / EMU_PER_TWIP)


def paragraph(p):
    f = p.paragraph_format
    return {"text": p.text, "left": twips(f.left_indent), "first": twips(f.first_line_indent)}


def main():
    document = docx.Document(sys.argv[1])
    tables = []
    for table in document.tables:
        rows = []
        for row in table.rows:
            cells, seen = [], set()
            for cell in row.cells:
                if id(cell._tc) in seen:
                    continue
                seen.add(id(cell._tc))
                cells.append([paragraph(p) for p in cell.paragraphs])
            rows.append(cells)
        tables.append(rows)
    print(json.dumps({
        "tables": tables,
        "paragraphs": [paragraph(p) for p in document.paragraphs],
        "pictures": [{"width": twips(s.width), "height": twips(s.height)}
                     for s in document.inline_shapes],
        "pages": [{"width": twips(s.page_width), "height": twips(s.page_height)}
                  for s in document.sections],
    }, ensure_ascii=False))


if __name__ == "__main__":
    main()
