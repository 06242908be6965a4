#pragma once

// What the canteen page's tests share: a tiny base with prices, weights and
// portions, and clicks on grid cells, check boxes and menu entries.

#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/grids/GridView.h"
#include "app/widgets/PopupMenu.h"
#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/CellEditing.h"
#include "core/dishes/DishBase.h"
#include "core/store/TableNames.h"

#include <QStyle>
#include <QStyleOptionViewItem>

namespace CanteenDriver {

const QString kKind = QStringLiteral("Завтрак");
const QString kPorridges = QStringLiteral("Каши");
const QString kMilk = QStringLiteral("1");
const QString kGroats = QStringLiteral("2");
const QString kOats = QStringLiteral("1");     // Каша овсяная
const QString kSemolina = QStringLiteral("2"); // Каша манная

// The tiny base with figures: milk 80 with 25 % markup (100 with it), groats
// 50; Каша овсяная takes 0,2 milk and 0,05 groats a portion, 10 portions
// (22,5 a portion); Каша манная 0,1 milk, 5 portions (10 a portion).
inline void writeFigures(const QString &folder)
{
    SilentDialogue quiet;
    Session s(folder, quiet);
    s.openBase(QString());
    s.selectKind(kKind);
    CellEditing cells(s);
    const QString kind = s.state().kindId;
    const auto price = [&](const QString &product, const QString &prefix, const QString &value) {
        const QString column = TableNames::kindColumn(prefix, kind);
        cells.storeRequisitionCell(
            kKind, kind, product, column,
            s.tables().readCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, product), value);
    };
    price(kMilk, QStringLiteral("Цена"), QStringLiteral("80"));
    price(kMilk, QStringLiteral("Наценка"), QStringLiteral("25"));
    price(kGroats, QStringLiteral("Цена"), QStringLiteral("50"));
    const auto weight = [&](const QString &dish, const QString &product, const QString &value) {
        cells.storeGramWeight(kKind, kPorridges, dish, product, QString(), value);
    };
    weight(kOats, kMilk, QStringLiteral("0,2"));
    weight(kOats, kGroats, QStringLiteral("0,05"));
    weight(kSemolina, kMilk, QStringLiteral("0,1"));
    DishBase dishes(s);
    dishes.storePortions(kKind, kPorridges, kOats, QStringLiteral("10"));
    dishes.storePortions(kKind, kPorridges, kSemolina, QStringLiteral("5"));
}

// A start folder with the tiny base and its figures for each test, and the
// window on it, shown and active so that keys reach it.
class FiguresWindow
{
public:
    void init()
    {
        m_folder = new TestFolder;
        m_folder->makeTinyBase();
        writeFigures(m_folder->path());
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }
    void open()
    {
        m_window = new MainWindow(m_folder->path());
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    QString folder() const { return m_folder->path(); }
    MainWindow *window() const { return m_window; }

private:
    TestFolder *m_folder = nullptr;
    MainWindow *m_window = nullptr;
};

// Types `text` key by key into a widget; QTest's own typing takes ASCII only.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline QPoint cellCentre(GridView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

inline void clickCell(GridView *grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column));
}

inline void doubleClickCell(GridView *grid, int row, int column)
{
    const QPoint at = cellCentre(grid, row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Where the style draws the check box of a dish row.
inline QPoint checkBoxCentre(GridView *grid, int row, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = grid->visualRect(grid->model()->index(row, column));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.displayAlignment = Qt::AlignCenter;
    return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
}

inline void clickCheckBox(GridView *grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, checkBoxCentre(grid, row, column));
}

inline void choose(PopupMenu *menu, const char *entry)
{
    QAction *action = menu->entry(QString::fromUtf8(entry));
    if (!action)
        qFatal("no menu entry %s", entry);
    action->trigger();
}

inline QString cell(Session &s, const QString &table, const QString &column, const QString &id)
{
    return s.tables().readCell(TableName{table}, ColumnName{column}, id);
}

} // namespace CanteenDriver
