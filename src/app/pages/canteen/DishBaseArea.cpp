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
constexpr int kListWidth = 435;
constexpr int kGap = 30;
constexpr int kGramWidth = 657;

QLabel *headingCell(const QString &text, int x, int y, int w, int h, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setProperty("headingCell", true);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *field(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    return e;
}
} // namespace

DishBaseArea::DishBaseArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rct_Basa_blud"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 0, 0);
    row->setSpacing(0);
    row->addWidget(makeDishList(), 1);
    row->addSpacing(kGap);
    row->addWidget(makeCard());

    LabIdBlud = new QLabel(this);
    LabIdBlud->setObjectName(QStringLiteral("LabIdBlud"));
    LabIdBlud->hide();
    Lab_chek_blud = new QLabel(this);
    Lab_chek_blud->setObjectName(QStringLiteral("Lab_chek_blud"));
    Lab_chek_blud->hide();
    // Names and figures from the base are shown as they stand, never as markup.
    for (QLabel *l : {Label31, LabelBludNam, LabIdBlud, Lab_chek_blud})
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

    auto *heading = new QWidget(list);
    heading->setFixedHeight(23);
    QLabel *cells[] = {headingCell(QStringLiteral("блюдо"), 0, 0, 237, 23, heading),
                       headingCell(QStringLiteral("1 п"), 237, 0, 60, 23, heading),
                       headingCell(QStringLiteral("порц."), 297, 0, 60, 23, heading),
                       headingCell(QStringLiteral("вых."), 357, 0, 60, 23, heading)};
    column->addWidget(heading);

    SGBludSpis = new GridView(GridView::Scrolling::DishList, list);
    SGBludSpis->setObjectName(QStringLiteral("SGBludSpis"));
    // The name takes the room a wider window gives; the headings follow it.
    SGBludSpis->setStretchColumn(DishListModel::Name);
    GridView *dishes = SGBludSpis;
    connect(dishes->horizontalHeader(), &QHeaderView::sectionResized, heading,
            [cells, dishes](int column, int, int width) {
                if (column != DishListModel::Name)
                    return;
                // "блюдо" heads the check box and the name together.
                const int name = dishes->columnWidth(DishListModel::Choice) + width;
                cells[0]->resize(name, 23);
                for (int i = 1; i < 4; ++i)
                    cells[i]->move(name + (i - 1) * 60, 0);
            });
    column->addWidget(SGBludSpis, 1);
    PMBludSpis = ContextMenus::makePMBludSpis(this);
    PMBludSpis->attachTo(SGBludSpis);

    // The footer takes the height its lines need, so none of them is cut.
    auto *footer = new QWidget(list);
    footer->setObjectName(QStringLiteral("dishListFooter"));
    auto *grid = new QGridLayout(footer);
    grid->setContentsMargins(4, 6, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    EditPoisk = new QLineEdit(footer);
    EditPoisk->setObjectName(QStringLiteral("EditPoisk"));
    EditPoisk->setToolTip(QStringLiteral("по сочетанию символов"));
    EditPoisk->setClearButtonEnabled(true);
    EditPoisk->setMinimumWidth(120);
    ComboBBludAlf = new QComboBox(footer);
    ComboBBludAlf->setObjectName(QStringLiteral("ComboBBludAlf"));
    ComboBBludAlf->setToolTip(QStringLiteral("из списка по алфавиту"));
    // Long dish names are read in the open list; the closed box keeps its width.
    ComboBBludAlf->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBBludAlf->setMinimumContentsLength(14);
    Label78 = new QLabel(QStringLiteral("0"), footer);
    Label78->setObjectName(QStringLiteral("Label78"));
    Label79 = new QLabel(QStringLiteral("0,00 руб."), footer);
    Label79->setObjectName(QStringLiteral("Label79"));
    for (QLabel *l : {Label78, Label79})
        l->setProperty("figure", true);
    grid->addWidget(new QLabel(QStringLiteral("Найти:"), footer), 0, 0);
    grid->addWidget(EditPoisk, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("или"), footer), 0, 2);
    grid->addWidget(ComboBBludAlf, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Всего наименований:"), footer), 1, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(Label78, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Стоимость одного дня:"), footer), 2, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(Label79, 2, 2, 1, 2);
    children = new ChildrenFedField(footer);
    grid->addWidget(children, 3, 0, 1, 4, Qt::AlignRight);
    nutrition = new NutritionLine(footer);
    grid->addWidget(new QLabel(QStringLiteral("Пищевая ценность:"), footer), 4, 0, 1, 1, Qt::AlignTop);
    grid->addWidget(nutrition, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    column->addWidget(footer);
    return list;
}

QWidget *DishBaseArea::makeCard()
{
    Rct_Gram = new QWidget(this);
    Rct_Gram->setObjectName(QStringLiteral("Rct_Gram"));
    Rct_Gram->setFixedWidth(675);
    auto *column = new QVBoxLayout(Rct_Gram);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeCardHeading(Rct_Gram));
    SGGramBlud = new GridView(GridView::Scrolling::VerticalOnly, Rct_Gram);
    SGGramBlud->setObjectName(QStringLiteral("SGGramBlud"));
    SGGramBlud->setFixedWidth(kGramWidth);
    column->addWidget(SGGramBlud, 1);
    column->addWidget(makeCardFooter(Rct_Gram));
    PMGramBlud = ContextMenus::makePMGramBlud(this);
    PMGramBlud->attachTo(SGGramBlud);
    return Rct_Gram;
}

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
    Label31 = new QLabel(dish);
    Label31->setObjectName(QStringLiteral("Label31"));
    Label31->setAlignment(Qt::AlignCenter);
    Label31->setGeometry(2, 2, 178, 20);
    LabelBludNam = new QLabel(QStringLiteral("Название блюда"), dish);
    LabelBludNam->setObjectName(QStringLiteral("LabelBludNam"));
    LabelBludNam->setAlignment(Qt::AlignCenter);
    LabelBludNam->setWordWrap(true);
    LabelBludNam->setGeometry(2, 22, 178, 40);
    auto *calories = new QLabel(QStringLiteral("Калорийность"), dish);
    calories->setAlignment(Qt::AlignCenter);
    calories->setGeometry(0, 64, 91, 18);
    Edit1 = field(QStringLiteral("Edit1"), dish);
    Edit1->setGeometry(6, 84, 79, 24);
    auto *onePortion = new QLabel(QStringLiteral("1 п"), dish);
    onePortion->setAlignment(Qt::AlignCenter);
    onePortion->setGeometry(0, 112, 91, 22);
    Edit2 = field(QStringLiteral("Edit2"), dish);
    Edit2->setGeometry(97, 84, 79, 24);
    Edit3 = field(QStringLiteral("Edit3"), dish);
    Edit3->setGeometry(97, 110, 79, 24);

    auto *totals = new QWidget(heading);
    totals->setProperty("headingCell", true);
    totals->setGeometry(457, 0, 180, 138);
    headingCell(QStringLiteral("Итого"), 0, 0, 180, 46, totals);
    headingCell(QStringLiteral("Кол-во продуктов"), 0, 46, 91, 92, totals);
    headingCell(QStringLiteral("Сумма"), 91, 46, 89, 92, totals);
    return heading;
}

QWidget *DishBaseArea::makeCardFooter(QWidget *parent)
{
    auto *footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("gramFooter"));
    footer->setFixedSize(kGramWidth, 40);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(2, 6, 2, 4);
    row->setSpacing(5);
    Edit4 = field(QStringLiteral("Edit4"), footer);
    Edit5 = field(QStringLiteral("Edit5"), footer);
    Edit6 = field(QStringLiteral("Edit6"), footer);
    Edit7 = field(QStringLiteral("Edit7"), footer);
    Edit8 = field(QStringLiteral("Edit8"), footer);
    auto *number = new QLabel(QStringLiteral("Номер блюда"), footer);
    number->setToolTip(QStringLiteral("Номер блюда по сборнику рецептур, ТТК, СТП"));
    Edit5->setToolTip(number->toolTip());
    Edit4->setMinimumWidth(150);
    Edit5->setFixedWidth(90);
    for (QLineEdit *e : {Edit6, Edit7, Edit8})
        e->setFixedWidth(58);
    row->addWidget(new QLabel(QStringLiteral("Раздел"), footer));
    row->addWidget(Edit4, 1);
    row->addWidget(number);
    row->addWidget(Edit5);
    row->addWidget(new QLabel(QStringLiteral("Б"), footer));
    row->addWidget(Edit6);
    row->addWidget(new QLabel(QStringLiteral("Ж"), footer));
    row->addWidget(Edit7);
    row->addWidget(new QLabel(QStringLiteral("У"), footer));
    row->addWidget(Edit8);
    return footer;
}

QList<QLineEdit *> DishBaseArea::cardFields() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
}

void DishBaseArea::clearCard()
{
    Label31->clear();
    LabelBludNam->clear();
    for (QLineEdit *e : cardFields())
        e->clear();
}

void DishBaseArea::showCard(const QStringList &row, int tochDeng)
{
    using NumberText::displayNumber;
    using NumberText::normalized;
    using NumberText::Zero;
    const auto cell = [&row](int c) { return row.value(c); };
    LabIdBlud->setText(cell(0));
    Lab_chek_blud->setText(cell(1));
    LabelBludNam->setText(cell(2));
    Label31->setText(displayNumber(normalized(cell(3)), tochDeng));
    Edit2->setText(displayNumber(normalized(cell(4)), 0, Zero::Blank));
    Edit3->setText(cell(5));
    Edit1->setText(displayNumber(normalized(cell(6)), 0));
    Edit4->setText(cell(7));
    Edit5->setText(cell(8));
    Edit6->setText(displayNumber(normalized(cell(9)), 2));
    Edit7->setText(displayNumber(normalized(cell(10)), 2));
    Edit8->setText(displayNumber(normalized(cell(11)), 2));
}
