// The grids: column layout, number display, dish check boxes and search
// highlights, row height and scrolling, on real views offscreen.
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/grids/RequisitionModel.h"
#include "core/WorkingState.h"
#include "core/store/TableNames.h"

#include <QBrush>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Builds a result with the dish table's columns and one 12-cell row per name. Ids are numbered
// from 1, the choice comes from choices (default "0"), the next cell is "12,5" and the rest are
// fixed filler.
QueryResult dishRows(const QStringList &names, const QStringList &choices = {})
{
    QueryResult r;
    r.columns = TableNames::kDishColumns;
    for (int i = 0; i < names.size(); ++i)
        r.rows << QStringList{QString::number(i + 1),
                              choices.value(i, QStringLiteral("0")),
                              names.at(i),
                              QStringLiteral("12,5"),
                              QStringLiteral("0"),
                              QStringLiteral(" "),
                              QStringLiteral("0"),
                              QStringLiteral(" "),
                              QStringLiteral(" "),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0")};
    return r;
}

// Names the dishes prefix plus 1..count and ticks every even index; count 3 gives choices "1",
// "0", "1".
QueryResult numberedDishes(int count, const QString &prefix)
{
    QStringList names;
    QStringList choices;
    for (int i = 0; i < count; ++i) {
        names << prefix + QString::number(i + 1);
        choices << (i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return dishRows(names, choices);
}

// Names the columns c0, c1, … and adds the single row of cells given, so the cell count should
// equal columns.
QueryResult oneRow(int columns, const QStringList &cells)
{
    QueryResult r;
    for (int c = 0; c < columns; ++c)
        r.columns << QStringLiteral("c%1").arg(c);
    r.rows << cells;
    return r;
}

// Reads the display text of every column of one row, the same text the view would draw.
QStringList shownRow(const GridModel &model, int row)
{
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(row, c).data().toString();
    return cells;
}

QList<int> widths(const GridView &view)
{
    QList<int> w;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        w << view.columnWidth(c);
    return w;
}

// True only when the Name cell has a background whose colour equals highlightColor exactly.
bool highlighted(const DishListModel &model, int row)
{
    const QVariant bg = model.index(row, DishListModel::Name).data(Qt::BackgroundRole);
    return bg.isValid() && bg.value<QBrush>().color() == DishListModel::highlightColor();
}

// The event sits at the viewport's centre with a null pixel delta and an angle delta of -120 per
// notch on y. A negative value scrolls down.
QWheelEvent wheelDown(QWidget *viewport, int notches)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    return QWheelEvent(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. It resets the shared state to money 2, weight-per-portion 3 and
    // total-weight 2 decimals, because tests change it and the models read it live.
    void init()
    {
        state = WorkingState{};
        state.moneyDecimals = 2;
        state.weightOneDecimals = 3;
        state.weightAllDecimals = 2;
    }

    void numbersShowWithTheirPrecisionAndBlankZeros()
    {
        RequisitionModel requisition(state);
        requisition.setRows(oneRow(10, {"7", "12", "Молоко", "л", "0", "2,5", "0,004", "7", "0", "15"}));
        // Traced: "0" shows blank, "2,5" becomes "2,50", "0,004" keeps its three digits rather
        // than rounding to zero, "7" becomes "7,00", and the last column "15" stays as it is.
        QCOMPARE(shownRow(requisition, 0),
                 (QStringList{"7", "12", "Молоко", "л", "", "2,50", "0,004", "7,00", "", "15"}));
        // UserRole keeps the raw stored text whatever the display rounds to.
        QCOMPARE(requisition.index(0, RequisitionModel::Price).data(Qt::UserRole).toString(), QString("0,004"));

        GramModel gram(state);
        gram.setRows(oneRow(7, {"3", "Крупа", "0", "0", "0", "0", "0"}));
        // Zeros in columns 2–4 show blank, while the last two columns show "0,00".
        QCOMPARE(shownRow(gram, 0), (QStringList{"3", "Крупа", "", "", "", "0,00", "0,00"}));
        gram.setRows(oneRow(7, {"3", "Крупа", "41,5", "0,0125", "1,5", "0,0004", "18,525"}));
        // Worked: "0,0125" rounds to "0,013" at 3 decimals, "18,525" to "18,53" at 2, and "0,0004"
        // in column 5 is shown unchanged.
        QCOMPARE(shownRow(gram, 0), (QStringList{"3", "Крупа", "41,50", "0,013", "1,50", "0,0004", "18,53"}));

        DishListModel dishes(state);
        QueryResult d = dishRows({"Каша", "Чай", "Суп"});
        d.rows[0][DishListModel::Price] = "0,004";
        d.rows[1][DishListModel::Price] = "0";
        d.rows[2][DishListModel::Price] = "7";
        dishes.setRows(d);
        // The dish price follows the same rules as the requisition: a small price keeps its
        // digits, zero is blank and 7 gains two decimals.
        QCOMPARE(dishes.displayText(0, DishListModel::Price), QString("0,004"));
        QCOMPARE(dishes.displayText(1, DishListModel::Price), QString(""));
        QCOMPARE(dishes.displayText(2, DishListModel::Price), QString("7,00"));
        // Portions and yield are shown as stored; the check column shows no text.
        QCOMPARE(dishes.displayText(0, DishListModel::Portions), QString("0"));
        QCOMPARE(dishes.displayText(0, DishListModel::Yield), QString(" "));
        QVERIFY(!dishes.index(0, DishListModel::Choice).data().isValid());

        // A changed precision shows at once; a cell that holds no number shows what it holds.
        state.moneyDecimals = 0;
        // With moneyDecimals at 0, the same 7 now shows as "7" without reloading rows, because the
        // model reads the state on each call.
        QCOMPARE(dishes.displayText(2, DishListModel::Price), QString("7"));
        dishes.setRawText(2, DishListModel::Price, "семь");
        QCOMPARE(dishes.displayText(2, DishListModel::Price), QString("семь"));
    }

    void columnsHaveTheirWidthsAndAlignment()
    {
        NameListModel kinds(state);
        RequisitionModel requisition(state);
        DishListModel dishes(state);
        GramModel gram(state);
        kinds.setRows(oneRow(2, {"1", "Завтрак"}));
        requisition.setRows(oneRow(10, QStringList(10, "0")));
        dishes.setRows(dishRows({"Каша"}));
        gram.setRows(oneRow(7, QStringList(7, "0")));

        // Each view gets the Scrolling mode its grid uses in the window; the first one takes the
        // default.
        GridView kindsView, requisitionView(GridView::Scrolling::VerticalOnly), dishView(GridView::Scrolling::DishList),
            gramView(GridView::Scrolling::VerticalOnly);
        kindsView.setModel(&kinds);
        requisitionView.setModel(&requisition);
        dishView.setModel(&dishes);
        gramView.setModel(&gram);

        // A width of 0 in column 0 is the hidden id column. In the dish view, 22 is the check
        // column, 215 the name and three 60s follow, while the remaining columns get 0.
        QCOMPARE(widths(kindsView), (QList<int>{0, 210}));
        QCOMPARE(widths(requisitionView), (QList<int>{0, 90, 200, 90, 90, 90, 90, 90, 90, 90}));
        QCOMPARE(widths(dishView), (QList<int>{0, 22, 215, 60, 60, 60, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(widths(gramView), (QList<int>{0, 180, 90, 90, 90, 90, 90}));
        QVERIFY(requisitionView.isColumnHidden(0));
        // Hidden columns stay readable by index.
        QCOMPARE(kinds.id(0), QString("1"));
        QCOMPARE(dishes.id(0), QString("1"));

        // Only the horizontal part of the alignment is compared, so any vertical flag does not
        // matter.
        auto alignment = [](const GridModel &m, int c) {
            return Qt::Alignment(m.index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(requisition, 2), Qt::AlignLeft);
        for (int c = 3; c <= 9; ++c)
            QCOMPARE(alignment(requisition, c), Qt::AlignHCenter);
        QCOMPARE(alignment(dishes, DishListModel::Name), Qt::AlignLeft);
        QCOMPARE(alignment(dishes, DishListModel::Price), Qt::AlignHCenter);
        QCOMPARE(alignment(gram, GramModel::PriceWithMarkup), Qt::AlignLeft);
        QCOMPARE(alignment(gram, GramModel::WeightOnePortion), Qt::AlignHCenter);
        QCOMPARE(alignment(gram, GramModel::Quantity), Qt::AlignLeft);

        // Dish rows are a fixed 23 pixels high, and the dish list shows no column header.
        QCOMPARE(dishView.rowHeight(0), 23);
        QVERIFY(!dishView.horizontalHeader()->isVisible());
    }

    void aShorterSectionLeavesNoStaleRows()
    {
        DishListModel dishes(state);
        GridView view(GridView::Scrolling::DishList);
        view.setModel(&dishes);
        QSignalSpy toggled(&dishes, &DishListModel::choiceToggled);

        dishes.setRows(numberedDishes(12, "Первое "));
        // The search is matched without regard to letter case: "первое 1" marks "Первое 1" (row 0)
        // and also "Первое 12" (row 11), which contains it.
        dishes.setSearchText("первое 1");
        QVERIFY(highlighted(dishes, 0));
        QVERIFY(highlighted(dishes, 11));

        QueryResult seven = numberedDishes(7, "Второе ");
        // The first two choices are swapped from numberedDishes' pattern, so a check state left
        // over from the twelve earlier rows would show up.
        seven.rows[0][DishListModel::Choice] = "0";
        seven.rows[1][DishListModel::Choice] = "1";
        dishes.setRows(seven);

        QCOMPARE(dishes.rowCount(), 7);
        QCOMPARE(view.verticalHeader()->count(), 7);
        // Row 7 existed before the reload; after it, no index is valid there.
        QVERIFY(!dishes.index(7, DishListModel::Choice).isValid());
        for (int r = 0; r < 7; ++r) {
            QCOMPARE(dishes.name(r), QString("Второе %1").arg(r + 1));
            const bool chosen = seven.rows[r][DishListModel::Choice] == "1";
            QCOMPARE(dishes.index(r, DishListModel::Choice).data(Qt::CheckStateRole).toInt(),
                     int(chosen ? Qt::Checked : Qt::Unchecked));
            QVERIFY(!highlighted(dishes, r));
            QCOMPARE(view.rowHeight(r), 23);
        }
        // Loading rows must not emit choiceToggled.
        QCOMPARE(toggled.count(), 0); // loading rows chooses nothing

        dishes.clear();
        QCOMPARE(view.verticalHeader()->count(), 0);
    }

    void searchHighlightsInAnyLetterCase()
    {
        DishListModel dishes(state);
        // The search cases below, traced on these names: "сУп" marks rows 0, 2, 3 and 5, whatever
        // the letter case and wherever the match falls in the name. "ёж" marks Ёжики. "_%" is
        // matched literally and marks only "Супчик_%". "щи " keeps its trailing space and marks
        // nothing, and an empty search clears every mark.
        dishes.setRows(dishRows({"Суп гороховый", "Щи", "СУП-ПЮРЕ", "Компот «суповой»", "Ёжики", "Супчик_%"}));
        QSignalSpy changed(&dishes, &QAbstractItemModel::dataChanged);

        struct Case
        {
            QString text;
            QList<bool> marked;
        };
        const QList<Case> cases = {
            {"сУп", {true, false, true, true, false, true}},     {"ПЮРЕ", {false, false, true, false, false, false}},
            {"ёж", {false, false, false, false, true, false}},   {"_%", {false, false, false, false, false, true}},
            {"щи ", {false, false, false, false, false, false}}, {"", {false, false, false, false, false, false}},
        };
        for (const Case &c : cases) {
            dishes.setSearchText(c.text);
            for (int r = 0; r < dishes.rowCount(); ++r) {
                QCOMPARE(highlighted(dishes, r), c.marked.at(r));
                QCOMPARE(dishes.isHighlighted(r), c.marked.at(r));
            }
        }
        // Exactly one dataChanged is emitted per setSearchText, including the empty one.
        QCOMPARE(changed.count(), cases.size()); // every search repaints
        // The bar is translucent and leaves the check box column alone.
        QCOMPARE(DishListModel::highlightColor().alpha(), 0x37);
        dishes.setSearchText("суп");
        // Even while row 0 matches, the Choice column returns no background.
        QVERIFY(!dishes.index(0, DishListModel::Choice).data(Qt::BackgroundRole).isValid());
    }

    void tickingABoxInTheViewReportsTheChoice()
    {
        DishListModel dishes(state);
        dishes.setRows(dishRows({"Каша", "Чай"}, {"0", "1"}));
        GridView view(GridView::Scrolling::DishList);
        view.setModel(&dishes);
        view.resize(450, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy toggled(&dishes, &DishListModel::choiceToggled);

        // The indicator rectangle is worked out by the style with the view's options and centred
        // alignment, so the click hits the box itself and not just somewhere in the cell.
        auto clickBox = [&](int row) {
            // Where the style draws the check indicator inside the cell.
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.rect = view.visualRect(dishes.index(row, DishListModel::Choice));
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            option.displayAlignment = Qt::AlignCenter;
            const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
        };
        clickBox(0);
        QCOMPARE(toggled.count(), 1);
        // The signal carries the row, then the new chosen state.
        QCOMPARE(toggled.at(0).at(0).toInt(), 0);
        QCOMPARE(toggled.at(0).at(1).toBool(), true);
        QCOMPARE(dishes.rawText(0, DishListModel::Choice), QString("1"));

        clickBox(1);
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled.at(1).at(1).toBool(), false);
        QVERIFY(!dishes.isChosen(1));

        // A handler that could not store the choice puts it back quietly.
        dishes.setChosen(1, true);
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(dishes.index(1, DishListModel::Choice).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Name cells are not check boxes.
        QVERIFY(!(dishes.flags(dishes.index(0, DishListModel::Name)) & Qt::ItemIsUserCheckable));
    }

    void dishListWheelMovesByTheDeltaInPixels()
    {
        DishListModel dishes(state);
        // Forty rows in a 230-pixel view give the vertical bar a range to move in.
        dishes.setRows(numberedDishes(40, "Блюдо "));
        GridView view(GridView::Scrolling::DishList);
        view.setModel(&dishes);
        view.resize(450, 230);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar *bar = view.verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        QWheelEvent down = wheelDown(view.viewport(), 1);
        QApplication::sendEvent(view.viewport(), &down);
        // One notch of 120 moves the bar by 120, so the bar counts pixels; the horizontal bar
        // stays put.
        QCOMPARE(bar->value(), 120);
        QCOMPARE(view.horizontalScrollBar()->value(), 0);
        QWheelEvent back(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Worked: 120 − 240 would be −120, which is clamped to 0.
        QApplication::sendEvent(view.viewport(), &back);
        QCOMPARE(bar->value(), 0);

        // A reload shows the top of the new list.
        bar->setValue(300);
        dishes.setRows(numberedDishes(40, "Другое "));
        QCOMPARE(bar->value(), 0);
    }

    void editableGridsReportWheelAndScrolling()
    {
        RequisitionModel requisition(state);
        // Sixty-one rows: the first row of "1" cells plus sixty numbered ones.
        QueryResult rows = oneRow(10, QStringList(10, "1"));
        for (int i = 0; i < 60; ++i)
            rows.rows << QStringList(10, QString::number(i));
        requisition.setRows(rows);
        GridView view(GridView::Scrolling::VerticalOnly);
        view.setModel(&requisition);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // VerticalOnly turns the horizontal scroll bar off for good.
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QSignalSpy scrolled(&view, &GridView::scrolled);

        QWheelEvent down = wheelDown(view.viewport(), 1);
        QApplication::sendEvent(view.viewport(), &down);
        QVERIFY(scrolled.count() >= 1);
        QVERIFY(view.verticalScrollBar()->value() > 0); // the grid scrolls as usual

        // At the very top a wheel turn moves nothing but still hides the editor.
        view.verticalScrollBar()->setValue(0);
        scrolled.clear();
        // At the top an upward turn cannot move the bar, yet scrolled is still emitted exactly
        // once.
        QWheelEvent up(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &up);
        QCOMPARE(scrolled.count(), 1);

        scrolled.clear();
        // Moving the bar directly emits scrolled once as well, not only a wheel turn.
        view.verticalScrollBar()->setValue(5);
        QCOMPARE(scrolled.count(), 1);
    }

private:
    // Models are built on this state in each test and see later changes to it; init resets it
    // before every test.
    WorkingState state;
};

QTEST_MAIN(TestGrids)
#include "test_grids.moc"
