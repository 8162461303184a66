#!/usr/bin/env python3
"""Writes the twelve window skins (<name>.qss) from one template and a palette
per skin. Run from this folder after changing the template or a palette."""

SKINS = [
    # name, window top, window bottom, text, panel, panel border,
    # button top, button bottom, button border, button text, accent,
    # header top, header bottom, header text, selection, radius
    ("webII", "#f4f8fd", "#dde8f5", "#1d2a3a", "#ffffff", "#b7c9df",
     "#ffffff", "#d6e4f5", "#8aa6c8", "#17365d", "#2f74c0",
     "#e9f1fb", "#c9dbf0", "#17365d", "#cfe2fa", 4),
    ("chizh", "#fbf4ea", "#efdcc3", "#3b2a1a", "#fffaf3", "#d5b48d",
     "#fff6ea", "#ecc99c", "#b88a57", "#4a2c10", "#c2661d",
     "#f6e3c8", "#e5c195", "#4a2c10", "#f6d7b0", 6),
    ("galaxy", "#2b2f5c", "#161a38", "#e9ebff", "#f7f8ff", "#5a5f9e",
     "#5b63b8", "#363c87", "#23276a", "#ffffff", "#9aa3ff",
     "#474d96", "#2d3275", "#eef0ff", "#c9cdfb", 5),
    ("Winaqua", "#eefafd", "#cfeef6", "#123c48", "#ffffff", "#8ccadb",
     "#e6fbff", "#7fd0e6", "#3a9cb8", "#0c3441", "#0f8fb0",
     "#d9f4fb", "#a6e0ee", "#0c3441", "#bfeaf5", 10),
    ("Green", "#f1f8ee", "#d6ebcd", "#1f3318", "#ffffff", "#a5c996",
     "#f4fbf0", "#bfe0ad", "#6f9e5a", "#1e3b12", "#3c8a2c",
     "#e4f2dc", "#c3e0b3", "#1e3b12", "#cdeabd", 4),
    ("Studio", "#3b4048", "#272b31", "#e6e9ee", "#fbfbfc", "#5e6570",
     "#5a6370", "#3d444e", "#23282f", "#f2f5f8", "#4aa3df",
     "#4b525c", "#363c44", "#eef2f6", "#c6e2f6", 3),
    ("Mac", "#f5f5f6", "#e2e3e6", "#222222", "#ffffff", "#c3c5ca",
     "#ffffff", "#e6e7ea", "#a9acb3", "#222222", "#3a7bd5",
     "#f2f2f4", "#dcdde1", "#333333", "#d3e3fa", 8),
    ("Media", "#2c2c2c", "#111111", "#f1f1f1", "#fdfdfd", "#555555",
     "#4a4a4a", "#262626", "#0d0d0d", "#ffb347", "#ff9a1f",
     "#3d3d3d", "#222222", "#ffb347", "#ffe1b8", 12),
    ("metallic", "#eef0f2", "#c9ced4", "#1f2429", "#ffffff", "#9aa3ad",
     "#fbfcfd", "#b8c0c9", "#7d8791", "#1f2429", "#56687a",
     "#e7eaee", "#bfc6ce", "#1f2429", "#d5dde6", 3),
    ("Paper", "#fbf8ef", "#f0e9d6", "#3d3322", "#fffdf7", "#cbbd98",
     "#fffcf3", "#eadfc2", "#b3a37b", "#3d3322", "#8a6d3b",
     "#f5eedb", "#e6dabb", "#3d3322", "#efe2bf", 2),
    ("Zhelezo", "#4a4c4f", "#2e3033", "#eceae6", "#fbfaf8", "#6b6e72",
     "#6d6f73", "#45474b", "#26282a", "#f4f1ea", "#c0642b",
     "#5a5c60", "#3d3f42", "#f4e3d3", "#f2d6c2", 2),
    ("TopSecret", "#4b5234", "#30351f", "#f0ecd8", "#fbf9ef", "#7b8155",
     "#6e7646", "#4a5030", "#2a2e1a", "#f6f1da", "#b8322a",
     "#5f6640", "#43482b", "#f6f1da", "#efe3b5", 2),
]

TEMPLATE = """/* {name}: one of the program's twelve window skins. */
QDialog, QMainWindow, QWidget#frmMain {{
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {wtop}, stop:1 {wbot});
    color: {text};
}}
QLabel {{ color: {text}; background: transparent; }}
QCheckBox, QRadioButton {{ color: {text}; background: transparent; spacing: 6px; }}
QCheckBox::indicator {{
    width: 13px;
    height: 13px;
    border: 1px solid {bborder};
    border-radius: 2px;
    background: #ffffff;
}}
QCheckBox::indicator:checked {{ image: url(:/skins/check.png); }}
QCheckBox::indicator:disabled {{ background: #eeeeee; border-color: rgba(128, 128, 128, 140); }}
/* A box that is ticked stays ticked when it cannot be changed (a browse mode). */
QCheckBox::indicator:checked:disabled {{ image: url(:/skins/check-disabled.png); }}
QRadioButton::indicator {{
    width: 13px;
    height: 13px;
    border: 1px solid {bborder};
    border-radius: 7px;
    background: #ffffff;
}}
QRadioButton::indicator:checked {{
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 {accent}, stop:0.45 {accent}, stop:0.55 #ffffff);
}}
QRadioButton::indicator:disabled {{ background: #eeeeee; border-color: rgba(128, 128, 128, 140); }}
QRadioButton::indicator:checked:disabled {{
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #808080, stop:0.45 #808080, stop:0.55 #eeeeee);
}}
QGroupBox {{
    color: {text};
    border: 1px solid {pborder};
    border-radius: {radius}px;
    margin-top: 14px;
    padding: 8px 6px 6px 6px;
}}
QGroupBox::title {{
    subcontrol-origin: margin;
    subcontrol-position: top left; /* the leading corner: right in a right-to-left window */
    padding: 0 6px;
    color: {htext};
    font-weight: bold;
}}
QFrame#FrOK {{
    border: 1px solid {pborder};
    border-radius: {radius}px;
    background: transparent;
}}
QPushButton, QToolButton {{
    color: {btext};
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {btop}, stop:1 {bbot});
    border: 1px solid {bborder};
    border-radius: {radius}px;
    padding: 4px 12px;
    min-height: 22px;
}}
QToolButton {{ padding: 2px 6px; }}
QPushButton:hover, QToolButton:hover {{ border-color: {accent}; }}
QPushButton:focus, QToolButton:focus {{ border: 2px solid {accent}; }}
QPushButton:pressed, QToolButton:pressed {{
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {bbot}, stop:1 {btop});
}}
QPushButton[mvEmpty="true"] {{ background: transparent; border: 1px dashed rgba(128, 128, 128, 110); }}
QPushButton:disabled, QToolButton:disabled {{
    color: rgba(128, 128, 128, 170);
    background: rgba(200, 200, 200, 60);
    border-color: rgba(128, 128, 128, 110);
}}
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {{
    color: #111111;
    background: #ffffff;
    border: 1px solid {pborder};
    border-radius: 3px;
    padding: 2px 4px;
    selection-background-color: {accent};
    selection-color: #ffffff;
}}
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {{ border: 1px solid {accent}; }}
QLineEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {{
    color: #6a6a6a;
    background: #f1f1f1;
}}
QComboBox::drop-down {{
    subcontrol-origin: padding;
    subcontrol-position: top left;
    width: 18px;
    border: none;
}}
QComboBox::down-arrow {{ image: url(:/skins/down-arrow.png); width: 9px; height: 5px; }}
QComboBox::down-arrow:disabled {{ image: url(:/skins/down-arrow-disabled.png); }}
QComboBox QAbstractItemView {{
    color: #111111;
    background: #ffffff;
    selection-background-color: {sel};
    selection-color: #111111;
}}
QTableView, QTreeView, QListView {{
    color: #111111;
    background-color: {panel};
    alternate-background-color: {alt};
    gridline-color: {pborder};
    border: 1px solid {pborder};
    selection-background-color: {sel};
    selection-color: #111111;
}}
QTableView:disabled, QTreeView:disabled, QListView:disabled {{ color: #777777; }}
QHeaderView::section {{
    color: {htext};
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {htop}, stop:1 {hbot});
    border: none;
    border-left: 1px solid {pborder};
    border-bottom: 1px solid {pborder};
    padding: 4px 6px;
    font-weight: bold;
}}
QTableCornerButton::section {{ background: {hbot}; border: none; }}
QTabWidget::pane {{ border: 1px solid {pborder}; border-radius: {radius}px; top: -1px; }}
QTabBar::tab {{
    color: {btext};
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {btop}, stop:1 {bbot});
    border: 1px solid {bborder};
    padding: 4px 14px;
    margin-left: 2px;
    border-top-left-radius: {radius}px;
    border-top-right-radius: {radius}px;
}}
QTabBar::tab:selected {{ border-bottom: 2px solid {accent}; font-weight: bold; }}
QMenuBar {{ background: {htop}; color: {htext}; }}
QMenuBar::item:selected {{ background: {accent}; color: #ffffff; }}
QMenu {{ background: #ffffff; color: #111111; border: 1px solid {pborder}; }}
QMenu::item:selected {{ background: {sel}; }}
QStatusBar {{ background: {hbot}; color: {htext}; }}
QToolTip {{ color: #111111; background: #fffbe0; border: 1px solid {pborder}; padding: 3px; }}
QScrollBar:vertical, QScrollBar:horizontal {{ background: {wbot}; border: none; margin: 0; }}
QScrollBar:vertical {{ width: 12px; }}
QScrollBar:horizontal {{ height: 12px; }}
QScrollBar::handle {{ background: {bborder}; border-radius: 4px; min-height: 24px; min-width: 24px; }}
QScrollBar::add-line, QScrollBar::sub-line {{ width: 0; height: 0; }}
"""

for (name, wtop, wbot, text, panel, pborder, btop, bbot, bborder, btext, accent,
     htop, hbot, htext, sel, radius) in SKINS:
    r, g, b = (int(sel[i:i + 2], 16) for i in (1, 3, 5))
    alt = f"rgba({r}, {g}, {b}, 70)"
    with open(f"{name}.qss", "w", encoding="utf-8") as f:
        f.write(TEMPLATE.format(**locals()))



def write_png(path, rgb, rows):
    """A picture of one colour on a clear ground, "#" marking its pixels."""
    import struct
    import zlib
    width, height = len(rows[0]), len(rows)
    data = b""
    for row in rows:
        data += b"\0"
        for cell in row:
            data += bytes(rgb) + (b"\xff" if cell == "#" else b"\0")

    def chunk(kind, body):
        body = kind + body
        return struct.pack(">I", len(body) - 4) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(data, 9)))
        f.write(chunk(b"IEND", b""))


# A drop-down list's arrow: every skin's fields are white, so one dark
# arrow serves them all.
ARROW = [
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
]
# The tick of a ticked box: a box, not a round choice.
CHECK = [
    "..........#",
    ".........##",
    "........##.",
    ".......##..",
    "#.....##...",
    "##...##....",
    ".##.##.....",
    "..###......",
    "...#.......",
]


write_png("down-arrow.png", (0x33, 0x33, 0x33), ARROW)
write_png("down-arrow-disabled.png", (0x9a, 0x9a, 0x9a), ARROW)
write_png("check.png", (0x1d, 0x1d, 0x1d), CHECK)
write_png("check-disabled.png", (0x80, 0x80, 0x80), CHECK)

with open("skins.qrc", "w", encoding="utf-8") as f:
    f.write('<RCC>\n  <qresource prefix="/skins">\n')
    for s in SKINS:
        f.write(f"    <file>{s[0]}.qss</file>\n")
    f.write("    <file>down-arrow.png</file>\n")
    f.write("    <file>down-arrow-disabled.png</file>\n")
    f.write("    <file>check.png</file>\n")
    f.write("    <file>check-disabled.png</file>\n")
    f.write("  </qresource>\n</RCC>\n")
