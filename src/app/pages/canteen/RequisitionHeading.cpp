#include "app/pages/canteen/RequisitionHeading.h"

#include <QPainter>

namespace {
// One heading cell: its width, its upper text and, when the cell is split,
// the lower texts with their widths (a single lower text spans the cell).
struct HeadingCell
{
    int width;
    const char *top;
    QList<QPair<int, const char *>> bottom;
};

const QList<HeadingCell> &cells()
{
    static const QList<HeadingCell> list = {
        {95, "Корреспонди рующий счет", {{95, "счет, субсчет      1"}}},
        {200, "Материальные ценности", {{200, "наименование                                   2"}}},
        {92, "Единицы измерения", {{92, "наименование  3"}}},
        {181, "Количество", {{89, "затребовано    4"}, {92, "отпущено          5"}}},
        {91, "Цена", {{91, "руб, коп            6"}}},
        {91, "Сумма", {{91, "руб, коп             7"}}},
        {91, "Порядковый номер по складской карточке           8", {}},
        {91, "Наценка           %                       9", {}},
    };
    return list;
}

constexpr int kTopHeight = 46;
const QColor kLine(0x9D, 0xB7, 0xD3);
const QColor kFill(0xEA, 0xF2, 0xFB);
} // namespace

RequisitionHeading::RequisitionHeading(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RequisitionHeading"));
    setFixedHeight(80);
}

void RequisitionHeading::alignTo(const QList<int> &columnWidths)
{
    if (columnWidths.size() == 9)
        m_widths = columnWidths;
    update();
}

void RequisitionHeading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    const int h = height() - 1;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // The cells in the form's widths, or in the grid's when aligned to it.
    QList<HeadingCell> list = cells();
    if (!m_widths.isEmpty()) {
        for (int i = 0, w = 0; i < list.size(); ++i) {
            if (i == 3) {
                list[i].width = m_widths[3] + m_widths[4];
                list[i].bottom[0].first = m_widths[3];
                list[i].bottom[1].first = m_widths[4];
                w = 5;
                continue;
            }
            list[i].width = m_widths[w];
            if (!list[i].bottom.isEmpty())
                list[i].bottom[0].first = m_widths[w];
            ++w;
        }
    }
    int x = 0;
    for (const HeadingCell &cell : list) {
        const QRect whole(x, 0, cell.width - 1, h);
        p.fillRect(whole, kFill);
        p.setPen(kLine);
        p.drawRect(whole);
        p.setPen(QColor(0x1F, 0x2D, 0x3D));
        if (cell.bottom.isEmpty()) {
            p.drawText(whole.adjusted(3, 2, -3, -2), flags, QString::fromUtf8(cell.top));
        } else {
            p.drawText(QRect(x, 0, cell.width - 1, kTopHeight).adjusted(3, 2, -3, -2), flags,
                       QString::fromUtf8(cell.top));
            int bx = x;
            for (const auto &[width, text] : cell.bottom) {
                const QRect lower(bx, kTopHeight, width - 1, h - kTopHeight);
                p.setPen(kLine);
                p.drawRect(lower);
                p.setPen(QColor(0x1F, 0x2D, 0x3D));
                p.drawText(lower.adjusted(3, 1, -3, -1), flags, QString::fromUtf8(text));
                bx += width;
            }
        }
        x += cell.width;
    }
}
