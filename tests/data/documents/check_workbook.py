"""Reads back the day-menu workbook of the documents test cell by cell.

The menu: Каши with three chosen dishes, Напитки with two. Exits non-zero with
the first difference it finds.
"""
import re
import sys
import zipfile

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
problems = []


def check(what, got, want):
    if got != want:
        problems.append(f"{what}: {got!r} != {want!r}")


check("sheet name", ws.title, "Завтрак ")
check("merged", [str(r) for r in ws.merged_cells.ranges], ["B1:D1"])
check("A1", ws["A1"].value, "Школа")
check("B1", ws["B1"].value, 'ООО "Школьное питание" & <К°> 😀')
check("E1", ws["E1"].value, "Отд./корп")
check("F1", ws["F1"].value, None)
check("I1", ws["I1"].value, "День")
check("J1", ws["J1"].value, "05.03.2025")
check("row 2", [c.value for c in ws[2]], [None] * 10)
check("row 3", [c.value for c in ws[3]],
      ["Прием пищи", "Раздел", "№ рец.", "Блюдо", "Выход, г", "Цена", "Калорийность", "Белки", "Жиры", "Углеводы"])
check("column A", [ws.cell(r, 1).value for r in range(4, 9)], ["Каши", None, None, "Напитки", None])
check("row 4", [c.value for c in ws[4]],
      ["Каши", "Горячее блюдо", "173", "Каша овсяная", "200", 19.75, 226.4, 6.8, 8, "нет"])
check("row 5 name and yield", [ws["D5"].value, ws["E5"].value], ['Каша «манная» <с> & "маслом"', "150/5"])
check("prices", [ws.cell(r, 6).value for r in range(4, 9)], [19.75, 16, 8, 0.2, 0.4])
check("price format", ws["F4"].number_format, "0.00")
check("calories format", [ws["G4"].number_format, ws["G5"].number_format], ["0.0", "0"])
check("max row", ws.max_row, 8)
# Printed landscape, one page wide, however many pages tall.
# A width of one page is the file's default, written as no attribute.
check("page setup", [ws.page_setup.orientation, ws.page_setup.fitToWidth or 1, ws.page_setup.fitToHeight,
                     ws.sheet_properties.pageSetUpPr.fitToPage], ["landscape", 1, 0, True])

widths = {"A": 17.43, "B": 17.43, "C": 7.43, "D": 41, "E": 9.57,
          "F": 8.43, "G": 8.43, "H": 8.43, "I": 8.43, "J": 8.43}
for col, chars in widths.items():
    # A width of n characters is stored with the cell padding of 5 pixels at 7 pixels a digit.
    stored = int(((int(chars * 7 + 0.5) + 5) / 7) * 256) / 256
    check(f"width {col}", round(ws.column_dimensions[col].width, 6), round(stored, 6))


def ruled(cell):
    b = cell.border
    return all(side.style == "thin" for side in (b.left, b.right, b.top, b.bottom))


# openpyxl drops the styles of the inner cells of a merge: read them from the sheet itself.
with zipfile.ZipFile(sys.argv[1]) as z:
    sheet = z.read("xl/worksheets/sheet1.xml").decode()
styles = {c: re.search(f'<c r="{c}" s="(\\d+)"', sheet) for c in ("B1", "C1", "D1")}
check("merged cells styled", [m.group(1) if m else None for m in styles.values()],
      [styles["B1"].group(1) if styles["B1"] else "?"] * 3)

for row in range(1, 9):
    for col in range(1, 11):
        cell = ws.cell(row, col)
        name = cell.coordinate
        if name in ("C1", "D1"):
            continue
        check(f"font {name}", (cell.font.name, cell.font.sz), ("Arial", 10))
        want = row >= 3 or (row == 1 and col in (2, 3, 4, 6))
        check(f"border {name}", ruled(cell), want)

if problems:
    print("\n".join(problems))
    sys.exit(1)
