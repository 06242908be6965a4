/*
 * Builds the widgets of the dish-base area and exposes them as public members for other classes to
 * connect. This file only lays them out and fills the card. The left column holds a heading strip
 * of absolutely placed cells, the dish grid and a footer grid layout. The right column is a
 * fixed-width card made of a heading block, the grammage grid and a footer row of fields.
 * showCard() fills the card from one dish row, formatting numbers through NumberText, and
 * clearCard() empties it. A resize handler keeps the list's heading cells in step with the grid's
 * name column.
 */
#include "app/pages/canteen/DishBaseArea.h"

#include "app/grids/DishListModel.h"
#include "app/grids/GridView.h"
#include "app/pages/canteen/ChildrenFedField.h"
#include "app/pages/canteen/NutritionLine.h"
#include "app/widgets/ContextMenus.h"
#include "app/widgets/PopupMenu.h"
#include "core/store/NumberText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Minimum width of the dish list. Its four heading cells start out covering 237 + 3 × 60 = 417
// pixels of it.
constexpr int kListWidth = 435;
constexpr int kGap = 30;
// Width shared by the card's heading block, grammage grid and footer. The card itself is fixed at
// 675.
constexpr int kGramWidth = 657;

// Makes a label with fixed geometry inside `parent`. The headingCell dynamic property lets style
// rules select it as a heading.
QLabel *headingCell(const QString &text, int x, int y, int w, int h, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setProperty("headingCell", true);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setGeometry(x, y, w, h);
    return l;
}

// A centred line edit carrying an object name, used for each of the card's fields.
QLineEdit *field(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    return e;
}
} // namespace

// Lays the list and the card side by side. The list gets stretch 1, so extra window width goes to
// it while the card keeps its fixed width.
DishBaseArea::DishBaseArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rct_Basa_blud"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 0, 0);
    row->setSpacing(0);
    row->addWidget(makeDishList(), 1);
    row->addSpacing(kGap);
    row->addWidget(makeCard());

    // These labels are never shown. showCard() writes the selected dish's id and chosen mark into
    // them together with the visible fields.
    dishIdLabel = new QLabel(this);
    dishIdLabel->setObjectName(QStringLiteral("LabIdBlud"));
    dishIdLabel->hide();
    dishChosenLabel = new QLabel(this);
    dishChosenLabel->setObjectName(QStringLiteral("Lab_chek_blud"));
    dishChosenLabel->hide();
    // Names and figures from the base are shown as they stand, never as markup.
    for (QLabel *l : {dishPriceLabel, dishNameLabel, dishIdLabel, dishChosenLabel})
        l->setTextFormat(Qt::PlainText);
}

QWidget *DishBaseArea::makeDishList()
{
    auto *list = new QWidget(this);
    list->setObjectName(QStringLiteral("dishList"));
    // At least the list's own width; a wider window gives it the room.
    list->setMinimumWidth(kListWidth);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The heading strip places its cells by geometry, not by a layout, so the sectionResized
    // handler below has to move them by hand.
    auto *heading = new QWidget(list);
    heading->setFixedHeight(23);
    // Starting positions: the name heading spans 0 to 237, then three 60-pixel cells begin at 237,
    // 297 and 357.
    QLabel *cells[] = {headingCell(QStringLiteral("блюдо"), 0, 0, 237, 23, heading),
                       headingCell(QStringLiteral("1 п"), 237, 0, 60, 23, heading),
                       headingCell(QStringLiteral("порц."), 297, 0, 60, 23, heading),
                       headingCell(QStringLiteral("вых."), 357, 0, 60, 23, heading)};
    column->addWidget(heading);

    dishGrid = new GridView(GridView::Scrolling::DishList, list);
    dishGrid->setObjectName(QStringLiteral("SGBludSpis"));
    // The name takes the room a wider window gives; the headings follow it.
    dishGrid->setStretchColumn(DishListModel::Name);
    // The pointer and the cell array are captured by value, so the handler does not read this
    // object's members. The heading widget is its context, so the handler lives as long as the
    // heading does.
    GridView *dishes = dishGrid;
    connect(dishes->horizontalHeader(), &QHeaderView::sectionResized, heading,
            [cells, dishes](int column, int, int width) {
                if (column != DishListModel::Name)
                    return;
                // "блюдо" heads the check box and the name together.
                const int name = dishes->columnWidth(DishListModel::Choice) + width;
                // With a 20-pixel check column and a name column resized to 300, the name heading
                // becomes 320 wide and the other three move to 320, 380 and 440.
                cells[0]->resize(name, 23);
                for (int i = 1; i < 4; ++i)
                    cells[i]->move(name + (i - 1) * 60, 0);
            });
    column->addWidget(dishGrid, 1);
    // The menu is parented to the area and attached to the grid. DishListActions finds its entries
    // by their text.
    dishMenu = ContextMenus::makeDishMenu(this);
    dishMenu->attachTo(dishGrid);

    // The footer takes the height its lines need, so none of them is cut.
    auto *footer = new QWidget(list);
    footer->setObjectName(QStringLiteral("dishListFooter"));
    auto *grid = new QGridLayout(footer);
    grid->setContentsMargins(4, 6, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // DishListActions filters the list on every change of this text.
    searchField = new QLineEdit(footer);
    searchField->setObjectName(QStringLiteral("EditPoisk"));
    searchField->setToolTip(QStringLiteral("по сочетанию символов"));
    searchField->setClearButtonEnabled(true);
    searchField->setMinimumWidth(120);
    dishNameBox = new QComboBox(footer);
    dishNameBox->setObjectName(QStringLiteral("ComboBBludAlf"));
    dishNameBox->setToolTip(QStringLiteral("из списка по алфавиту"));
    // Long dish names are read in the open list; the closed box keeps its width.
    dishNameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dishNameBox->setMinimumContentsLength(14);
    // Both figures start at zero until the page fills them. The figure property marks them for
    // styling.
    dishCountLabel = new QLabel(QStringLiteral("0"), footer);
    dishCountLabel->setObjectName(QStringLiteral("Label78"));
    dayCostLabel = new QLabel(QStringLiteral("0,00 руб."), footer);
    dayCostLabel->setObjectName(QStringLiteral("Label79"));
    for (QLabel *l : {dishCountLabel, dayCostLabel})
        l->setProperty("figure", true);
    // Footer rows: 0 holds search and the alphabetical box, 1 and 2 hold the count and the day
    // cost with labels spanning columns 0 and 1, 3 holds the children field across all four
    // columns, and 4 holds the nutrition line.
    grid->addWidget(new QLabel(QStringLiteral("Найти:"), footer), 0, 0);
    grid->addWidget(searchField, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("или"), footer), 0, 2);
    grid->addWidget(dishNameBox, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Всего наименований:"), footer), 1, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(dishCountLabel, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Стоимость одного дня:"), footer), 2, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(dayCostLabel, 2, 2, 1, 2);
    children = new ChildrenFedField(footer);
    grid->addWidget(children, 3, 0, 1, 4, Qt::AlignRight);
    nutrition = new NutritionLine(footer);
    grid->addWidget(new QLabel(QStringLiteral("Пищевая ценность:"), footer), 4, 0, 1, 1, Qt::AlignTop);
    grid->addWidget(nutrition, 4, 1, 1, 3);
    // Column 1 holds the search field, so extra footer width widens the search box.
    grid->setColumnStretch(1, 1);
    column->addWidget(footer);
    return list;
}

// Stacks the 657-wide heading, the grammage grid and the footer inside a card fixed at 675 wide.
QWidget *DishBaseArea::makeCard()
{
    dishCard = new QWidget(this);
    dishCard->setObjectName(QStringLiteral("Rct_Gram"));
    dishCard->setFixedWidth(675);
    auto *column = new QVBoxLayout(dishCard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeCardHeading(dishCard));
    // Scrolls vertically only. Its width is pinned to kGramWidth so its columns line up under the
    // heading block.
    gramGrid = new GridView(GridView::Scrolling::VerticalOnly, dishCard);
    gramGrid->setObjectName(QStringLiteral("SGGramBlud"));
    gramGrid->setFixedWidth(kGramWidth);
    column->addWidget(gramGrid, 1);
    column->addWidget(makeCardFooter(dishCard));
    gramMenu = ContextMenus::makeGramMenu(this);
    gramMenu->attachTo(gramGrid);
    return dishCard;
}

// A 657 × 138 block of absolutely placed parts: Продукт at 0–184, Цена at 184–275, the dish block
// at 275–457 and the totals at 457–637.
QWidget *DishBaseArea::makeCardHeading(QWidget *parent)
{
    auto *heading = new QWidget(parent);
    heading->setObjectName(QStringLiteral("gramHeading"));
    heading->setFixedSize(kGramWidth, 138);
    headingCell(QStringLiteral("Продукт"), 0, 0, 184, 138, heading);
    headingCell(QStringLiteral("Цена"), 184, 0, 91, 138, heading);

    // The dish block: price, name, calories over "1 п", portions and yield.
    auto *dish = new QWidget(heading);
    dish->setObjectName(QStringLiteral("dishBlock"));
    dish->setProperty("headingCell", true);
    dish->setGeometry(275, 0, 182, 138);
    // Inside the dish block, the price sits on the top row and the wrapped name below it. Calories
    // is on the left, with portions and yield stacked on the right.
    dishPriceLabel = new QLabel(dish);
    dishPriceLabel->setObjectName(QStringLiteral("Label31"));
    dishPriceLabel->setAlignment(Qt::AlignCenter);
    dishPriceLabel->setGeometry(2, 2, 178, 20);
    dishNameLabel = new QLabel(QStringLiteral("Название блюда"), dish);
    dishNameLabel->setObjectName(QStringLiteral("LabelBludNam"));
    dishNameLabel->setAlignment(Qt::AlignCenter);
    dishNameLabel->setWordWrap(true);
    dishNameLabel->setGeometry(2, 22, 178, 40);
    auto *calories = new QLabel(QStringLiteral("Калорийность"), dish);
    calories->setAlignment(Qt::AlignCenter);
    calories->setGeometry(0, 64, 91, 18);
    caloriesField = field(QStringLiteral("Edit1"), dish);
    caloriesField->setGeometry(6, 84, 79, 24);
    auto *onePortion = new QLabel(QStringLiteral("1 п"), dish);
    onePortion->setAlignment(Qt::AlignCenter);
    onePortion->setGeometry(0, 112, 91, 22);
    portionsField = field(QStringLiteral("Edit2"), dish);
    portionsField->setGeometry(97, 84, 79, 24);
    yieldField = field(QStringLiteral("Edit3"), dish);
    yieldField->setGeometry(97, 110, 79, 24);

    // Итого spans the top 46 pixels, with the quantity and sum headings side by side beneath it.
    auto *totals = new QWidget(heading);
    totals->setProperty("headingCell", true);
    totals->setGeometry(457, 0, 180, 138);
    headingCell(QStringLiteral("Итого"), 0, 0, 180, 46, totals);
    headingCell(QStringLiteral("Кол-во продуктов"), 0, 46, 91, 92, totals);
    headingCell(QStringLiteral("Сумма"), 91, 46, 89, 92, totals);
    return heading;
}

// A single row of fields. The section label stretches, the recipe number is 90 wide, and proteins,
// fats and carbohydrates are 58 each.
QWidget *DishBaseArea::makeCardFooter(QWidget *parent)
{
    auto *footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("gramFooter"));
    footer->setFixedSize(kGramWidth, 40);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(2, 6, 2, 4);
    row->setSpacing(5);
    sectionLabelField = field(QStringLiteral("Edit4"), footer);
    recipeNumberField = field(QStringLiteral("Edit5"), footer);
    proteinsField = field(QStringLiteral("Edit6"), footer);
    fatsField = field(QStringLiteral("Edit7"), footer);
    carbohydratesField = field(QStringLiteral("Edit8"), footer);
    auto *number = new QLabel(QStringLiteral("Номер блюда"), footer);
    number->setToolTip(QStringLiteral("Номер блюда по сборнику рецептур, ТТК, СТП"));
    // The number field repeats its label's tooltip, so hovering either one explains it.
    recipeNumberField->setToolTip(number->toolTip());
    sectionLabelField->setMinimumWidth(150);
    recipeNumberField->setFixedWidth(90);
    for (QLineEdit *e : {proteinsField, fatsField, carbohydratesField})
        e->setFixedWidth(58);
    row->addWidget(new QLabel(QStringLiteral("Раздел"), footer));
    row->addWidget(sectionLabelField, 1);
    row->addWidget(number);
    row->addWidget(recipeNumberField);
    row->addWidget(new QLabel(QStringLiteral("Б"), footer));
    row->addWidget(proteinsField);
    row->addWidget(new QLabel(QStringLiteral("Ж"), footer));
    row->addWidget(fatsField);
    row->addWidget(new QLabel(QStringLiteral("У"), footer));
    row->addWidget(carbohydratesField);
    return footer;
}

// The eight card fields in one fixed order. clearCard() empties each of them.
QList<QLineEdit *> DishBaseArea::cardFields() const
{
    return {caloriesField,     portionsField, yieldField, sectionLabelField,
            recipeNumberField, proteinsField, fatsField,  carbohydratesField};
}

void DishBaseArea::clearCard()
{
    dishPriceLabel->clear();
    dishNameLabel->clear();
    for (QLineEdit *e : cardFields())
        e->clear();
}

// Reads the row by position: 0 id, 1 chosen mark, 2 name, 3 price, 4 portions, 5 yield, 6
// calories, 7 section label, 8 recipe number, 9–11 proteins, fats and carbohydrates. row.value()
// gives an empty string for a missing column, so a short row leaves the remaining fields empty.
void DishBaseArea::showCard(const QStringList &row, int moneyDecimals)
{
    using NumberText::displayNumber;
    using NumberText::normalized;
    using NumberText::Zero;
    const auto cell = [&row](int c) { return row.value(c); };
    dishIdLabel->setText(cell(0));
    dishChosenLabel->setText(cell(1));
    dishNameLabel->setText(cell(2));
    // The price uses the money precision passed in. Portions and calories are shown with 0
    // decimals, and portions also pass Zero::Blank.
    dishPriceLabel->setText(displayNumber(normalized(cell(3)), moneyDecimals));
    portionsField->setText(displayNumber(normalized(cell(4)), 0, Zero::Blank));
    // Yield, section label and recipe number are shown as stored, with no number formatting.
    yieldField->setText(cell(5));
    caloriesField->setText(displayNumber(normalized(cell(6)), 0));
    sectionLabelField->setText(cell(7));
    recipeNumberField->setText(cell(8));
    // Proteins, fats and carbohydrates are shown with two decimals.
    proteinsField->setText(displayNumber(normalized(cell(9)), 2));
    fatsField->setText(displayNumber(normalized(cell(10)), 2));
    carbohydratesField->setText(displayNumber(normalized(cell(11)), 2));
}
