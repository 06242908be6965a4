/*
 * Writes the day-menu spreadsheet with libxlsxwriter. `XlsxFile::build` runs a callback that adds
 * one landscape worksheet and fills the header rows 0–2, then one row per dish from row 3. The
 * resulting bytes are then put over `path` by `FileReplace::writeWhole`. `Formats` makes each
 * distinct cell format once per workbook, and `Sheet` wraps the writes and picks the format for
 * each cell. A `StoreError` from either step becomes the returned text; success returns an empty
 * text.
 */
#include "core/documents/MenuWorkbook.h"

#include "core/documents/XlsxFile.h"
#include "core/store/FileReplace.h"
#include "core/store/NumberText.h"
#include "core/store/StoreError.h"

#include <QHash>
#include <QRegularExpression>
#include <xlsxwriter.h>

namespace {

constexpr int kColumns = 10;
// Column widths of A … J, in the character units `worksheet_set_column` takes.
constexpr double kWidths[kColumns] = {17.43, 17.43, 7.43, 41, 9.57, 8.43, 8.43, 8.43, 8.43, 8.43};
constexpr int kMaxSheetName = 31;

// Dish row positions put into columns B … J.
constexpr int kDishColumnOf[kColumns] = {-1, 7, 8, 2, 5, -1, 6, 9, 10, 11};
// The sheet column of "Цена".
enum { Price = 5 };

// Cell formats, made once per kind of cell: Arial 10, ruled or not, and for
// numbers the number of decimals their text showed.
class Formats
{
public:
    explicit Formats(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_format *get(bool ruled, int decimals = -1)
    {
        // Ruled adds 100 and decimals shift by one, so a text format (-1) maps to 0 or 100. For
        // example, ruled with two decimals gives 103.
        const int key = (ruled ? 100 : 0) + decimals + 1;
        // `value` gives null for a key not made yet.
        if (lxw_format *f = m_made.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_workbook);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, 10);
        if (ruled)
            format_set_border(f, LXW_BORDER_THIN);
        // Decimals 0 give "0" and positive decimals give "0." followed by that many zeros, such as
        // "0.00" for 2. -1 keeps the default format.
        if (decimals == 0)
            format_set_num_format(f, "0");
        else if (decimals > 0)
            format_set_num_format(f, ("0." + QByteArray(decimals, '0')).constData());
        m_made.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_workbook;
    QHash<int, lxw_format *> m_made;
};

// Decimals shown by a plain number text ("12,50" → 2), or -1 when it is not
// one: texts such as "1E-6" or "200/10" stay texts.
int plainDecimals(const QString &text)
{
    // Texts with an exponent are rejected even when `isNumber` accepts them.
    const QString t = text.trimmed();
    if (t.isEmpty() || !NumberText::isNumber(t) || t.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return -1;
    // Counts the characters after the first comma or point: "12,50" has its comma at 2 of 5, so 5
    // − 2 − 1 = 2; "15" gives 0.
    const qsizetype comma = t.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    return comma < 0 ? 0 : int(t.size() - comma - 1);
}

class Sheet
{
public:
    Sheet(lxw_worksheet *sheet, Formats &formats) : m_sheet(sheet), m_formats(formats) {}

    void text(int row, int col, const QString &value, bool ruled)
    {
        // libxlsxwriter takes UTF-8 C strings.
        worksheet_write_string(m_sheet, row, col, value.toUtf8().constData(), m_formats.get(ruled));
    }
    // A text that reads as a plain number is stored as that number.
    void numberOrText(int row, int col, const QString &value, bool ruled)
    {
        const int decimals = plainDecimals(value);
        if (decimals < 0)
            return text(row, col, value, ruled);
        // The cell shows as many decimals as the text did, so "12,50" stays "12.50" rather than
        // "12.5".
        worksheet_write_number(m_sheet, row, col, NumberText::toDouble(value), m_formats.get(ruled, decimals));
    }
    // Columns `first` … `last` of `row` joined into one ruled cell.
    void merged(int row, int first, int last, const QString &value)
    {
        worksheet_merge_range(m_sheet, row, first, row, last, value.toUtf8().constData(), m_formats.get(true));
    }
    void blank(int row, int col, bool ruled) { worksheet_write_blank(m_sheet, row, col, m_formats.get(ruled)); }
    lxw_worksheet *handle() const { return m_sheet; }

private:
    lxw_worksheet *m_sheet;
    Formats &m_formats;
};

void header(Sheet &s, const MenuWorkbook::Heading &h)
{
    // Columns get widths only and no format.
    for (int c = 0; c < kColumns; ++c)
        worksheet_set_column(s.handle(), c, c, kWidths[c], nullptr);
    s.text(0, 0, QStringLiteral("Школа"), false);
    // The organisation name fills the merged, ruled cells B … D.
    s.merged(0, 1, 3, h.organisation);
    s.text(0, 4, QStringLiteral("Отд./корп"), false);
    s.blank(0, 5, true);
    s.blank(0, 6, false);
    s.blank(0, 7, false);
    s.text(0, 8, QStringLiteral("День"), false);
    s.text(0, 9, h.dateText, false);
    for (int c = 0; c < kColumns; ++c)
        s.blank(1, c, false);
    static const char *titles[kColumns] = {"Прием пищи", "Раздел",       "№ рец.", "Блюдо", "Выход, г",
                                           "Цена",       "Калорийность", "Белки",  "Жиры",  "Углеводы"};
    // Row 2 holds the ruled column titles.
    for (int c = 0; c < kColumns; ++c)
        s.text(2, c, QString::fromUtf8(titles[c]), true);
}

void dishes(Sheet &s, const QVector<MenuSection> &menu, int moneyDecimals)
{
    int row = 3;
    for (const MenuSection &section : menu) {
        bool first = true;
        for (const QStringList &dish : section.dishes) {
            // The section name is written on its first dish row only; its later rows get a ruled
            // empty cell.
            s.text(row, 0, first ? section.name : QString(), true);
            first = false;
            for (int c = 1; c < kColumns; ++c) {
                if (c == Price)
                    s.numberOrText(row, c, MenuSections::price(dish, moneyDecimals), true);
                else if (c == 1 || c == 2 || c == 3 || c == 4)
                    s.text(row, c, dish.at(kDishColumnOf[c]), true);
                else
                    s.numberOrText(row, c, dish.at(kDishColumnOf[c]), true);
            }
            ++row;
        }
    }
}

} // namespace

QString MenuWorkbook::sheetName(const QString &kind)
{
    // Keeps 30 characters so the added space fits the 31 allowed: a 40-character kind gives 30
    // characters and a space.
    return kind.left(kMaxSheetName - 1) + QLatin1Char(' ');
}

QString MenuWorkbook::write(const QString &path, const QVector<MenuSection> &menu, const Heading &heading)
{
    try {
        const QByteArray bytes = XlsxFile::build(path, [&](lxw_workbook *workbook, QString *why) {
            Formats formats(workbook);
            lxw_worksheet *worksheet = workbook_add_worksheet(workbook, sheetName(heading.kind).toUtf8().constData());
            // The callback reports the failure through `why` and returns false.
            if (!worksheet) {
                *why = QStringLiteral("недопустимое имя листа");
                return false;
            }
            XlsxFile::printLandscapeOnePageWide(worksheet);
            Sheet sheet(worksheet, formats);
            header(sheet, heading);
            dishes(sheet, menu, heading.moneyDecimals);
            return true;
        });
        FileReplace::writeWhole(path, bytes);
    } catch (const StoreError &e) {
        return e.message();
    }
    return {};
}
