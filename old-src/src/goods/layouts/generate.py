#!/usr/bin/env python3
"""Writes the shelf-label layouts: four formats, three types each.

Run from this folder after changing the geometry; the .vrl files are the data
the program loads."""
import json

FORMATS = {  # name: (label width, height, columns, price width, sizes full, sizes simplified)
    "8x25": (80, 25, 2, 40, list(range(20, 11, -1)), list(range(20, 11, -1))),
    "8x36": (80, 36, 2, 44, list(range(24, 13, -1)), list(range(24, 13, -1))),
    "52x36": (52, 36, 3, 48, [20, 16, 12, 8], [24, 16, 8]),
    "Indywidualny": (80, 36, 2, 44, list(range(24, 13, -1)), list(range(24, 13, -1))),
}
TYPES = ["Rozszerzony", "ZKodem", "BezKodu"]


def field(name, x, y, w, h, size=7, bold=False, align="left"):
    c = {"kind": "field", "field": name, "x": x, "y": y, "width": w, "height": h, "font": {"size": size}}
    if bold:
        c["font"]["bold"] = True
    if align != "left":
        c["align"] = align
    return c


def label(fmt, typ, col):
    w, h, cols, pw, sizes_full, sizes_simple = FORMATS[fmt]
    x0 = (col - 1) * w
    s = f"_{col}"
    cells = []
    cells.append(field("PozTowName" + s, x0 + 1, 0.5, w - 2, 4, 7, True))
    sizes = sizes_full if typ == "Rozszerzony" else sizes_simple
    price_h = 9 if h < 30 else 11
    for size in sizes:
        cells.append(field(f"Cena{s}_{size}", x0 + 1, 5, pw, price_h, size, True))
    small = 5.5 if w < 60 else 6
    y = 5 + price_h
    if typ == "Rozszerzony":
        side_x, side_w = (x0 + pw + 2, w - pw - 3) if w >= 60 else (x0 + 1, w - 2)
        if w >= 60:
            cells.append(field("DzialTxt" + s, side_x, 5, side_w, 3, small))
            cells.append(field("Grupa" + s, side_x, 8, side_w, 3, small))
            cells.append(field("WynikTxt" + s, side_x, 11, side_w, 3, small))
        else:
            cells.append(field("DzialTxt" + s, side_x, y, side_w, 3, small)); y += 3
            cells.append(field("Grupa" + s, side_x, y, side_w, 3, small)); y += 3
            cells.append(field("WynikTxt" + s, side_x, y, side_w, 3, small)); y += 3
        if fmt == "Indywidualny":
            cells.append(field("RegularnaTxt" + s, x0 + 1, h - 13, w - 2, 3, 6))
            cells.append(field("Cena30Txt" + s, x0 + 1, h - 10, w - 2, 3, 6))
        cells.append(field("KodTxt" + s, x0 + 1, h - 7, w - 2, 3, small))
        cells.append(field("IndTow" + s, x0 + 1, h - 4, w - 2, 3, small))
    else:
        cells.append(field("WynikTxt" + s, x0 + 1, y, w - 2, 3, small))
        if typ == "ZKodem":
            cells.append(field("IndTow" + s, x0 + 1, y + 3, w - 2, 3, small))
            bh = h - (y + 6) - 0.5
            cells.append({"kind": "barcode", "barcode": "code39", "expression": "KodWiodacy" + s,
                          "x": x0 + 1, "y": y + 6, "width": w - 2, "height": bh})
        else:
            cells.append(field("KodTxt" + s, x0 + 1, h - 7, w - 2, 3, small))
            cells.append(field("IndTow" + s, x0 + 1, h - 4, w - 2, 3, small))
    return cells


for fmt, (w, h, cols, *_rest) in FORMATS.items():
    for typ in TYPES:
        name = f"Etykiety_{fmt}_{typ}"
        cells = []
        for c in range(1, cols + 1):
            cells += label(fmt, typ, c)
        width = cols * w
        left = (210 - width) / 2
        doc = {"vrl": 1, "name": name, "title": "Etykiety towarowe",
               "page": {"width": 210, "height": 297, "margins": [left, 10, left, 10]},
               "font": {"family": "DejaVu Sans", "size": 7},
               "bands": [{"kind": "masterData", "height": h, "cells": cells}]}
        with open(name + ".vrl", "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
