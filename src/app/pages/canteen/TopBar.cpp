#include "app/pages/canteen/TopBar.h"

#include "app/widgets/ActionButtons.h"
#include "app/widgets/ContextMenus.h"
#include "app/widgets/DateField.h"
#include "app/widgets/PopupMenu.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kHeight = 88;
constexpr int kGroupHeight = 82;
} // namespace

TopBar::TopBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rct_Top_menu"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    row->setSpacing(6);

    dateGroup = new QGroupBox(QStringLiteral("Дата"), this);
    dateGroup->setObjectName(QStringLiteral("GroupBox1"));
    dateGroup->setFixedSize(105, kGroupHeight);
    dateField = DateField::make(QStringLiteral("DateEdit1"), dateGroup);
    weekdayLabel = new QLabel(dateGroup);
    weekdayLabel->setObjectName(QStringLiteral("Label4"));
    weekdayLabel->setAlignment(Qt::AlignCenter);
    auto *dateBox = new QVBoxLayout(dateGroup);
    dateBox->setContentsMargins(4, 4, 4, 4);
    dateBox->addWidget(dateField);
    dateBox->addWidget(weekdayLabel);

    menuGroup = new QGroupBox(QStringLiteral("Меню"), this);
    menuGroup->setObjectName(QStringLiteral("GroupBoxMenu"));
    menuGroup->setFixedSize(232, kGroupHeight);
    kindBox = new QComboBox(menuGroup);
    kindBox->setObjectName(QStringLiteral("ComboBoxRazdel"));
    sectionBox = new QComboBox(menuGroup);
    sectionBox->setObjectName(QStringLiteral("ComboBoxPodRazdel"));
    auto *menuGrid = new QGridLayout(menuGroup);
    menuGrid->setContentsMargins(6, 4, 6, 4);
    menuGrid->setVerticalSpacing(4);
    menuGrid->addWidget(new QLabel(QStringLiteral("Вид"), menuGroup), 0, 0);
    menuGrid->addWidget(kindBox, 0, 1);
    menuGrid->addWidget(new QLabel(QStringLiteral("Раздел"), menuGroup), 1, 0);
    menuGrid->addWidget(sectionBox, 1, 1);
    menuGrid->setColumnStretch(1, 1);

    actions = new ActionButtons(this);
    actions->setFixedHeight(kGroupHeight);
    printMenu = ContextMenus::makePrintMenu(this);
    cycleMenu = ContextMenus::makeCycleMenu(this);
    // The print menu is shown by the print actions (openPrintMenu).
    connect(actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 10) {
            QToolButton *button = actions->button(n);
            cycleMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
        }
    });

    requisitionSortGroup =
        makeSortGroup(QStringLiteral("Сортировать"), QStringLiteral("GroupBSortNakl"), 192,
                      {QStringLiteral("Нет"), QStringLiteral("Материальные ценности"), QStringLiteral("Затребовано"),
                       QStringLiteral("Цена"), QStringLiteral("Сумма")},
                      requisitionSortBox, requisitionAscending, requisitionDescending, QStringLiteral("ComboBSortNakl"),
                      QStringLiteral("RBSortNakl1"), QStringLiteral("RBSortNakl2"));
    gramSortGroup = makeSortGroup(QStringLiteral("Сортировать граммовку"), QStringLiteral("GroupBSortGram"), 183,
                                  {QStringLiteral("Нет"), QStringLiteral("Продукт"), QStringLiteral("Цена"),
                                   QStringLiteral("Вес 1 порции"), QStringLiteral("Вес нескольких порций"),
                                   QStringLiteral("Кол-во продуктов"), QStringLiteral("Сумма")},
                                  gramSortBox, gramAscending, gramDescending, QStringLiteral("ComboBSortGram"),
                                  QStringLiteral("RBSortGram1"), QStringLiteral("RBSortGram2"));
    gramSortGroup->hide();

    modeLabel = new QLabel(this);
    modeLabel->setObjectName(QStringLiteral("LabelStatRedakt"));
    modeLabel->setFixedSize(199, kGroupHeight - 4);
    modeLabel->setAlignment(Qt::AlignCenter);
    // Times New Roman 20 in window units (pixels); Liberation Serif has its
    // metrics, so the text fits the label's 199 where Times itself is missing.
    QFont modeFont;
    modeFont.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    modeFont.setPixelSize(20);
    modeLabel->setFont(modeFont);
    modeLabel->setStyleSheet(QStringLiteral("color:#0061B0;"));

    for (QWidget *w :
         {static_cast<QWidget *>(dateGroup), static_cast<QWidget *>(menuGroup), static_cast<QWidget *>(actions),
          static_cast<QWidget *>(requisitionSortGroup), static_cast<QWidget *>(gramSortGroup)})
        row->addWidget(w, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(modeLabel, 0, Qt::AlignVCenter);
    showMode(false);
}

QGroupBox *TopBar::makeSortGroup(const QString &title, const QString &name, int width, const QStringList &items,
                                 QComboBox *&box, QRadioButton *&up, QRadioButton *&down, const QString &boxName,
                                 const QString &upName, const QString &downName)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(name);
    group->setFixedSize(width, kGroupHeight);
    box = new QComboBox(group);
    box->setObjectName(boxName);
    box->addItems(items);
    up = new QRadioButton(QStringLiteral("по возрастанию"), group);
    up->setObjectName(upName);
    down = new QRadioButton(QStringLiteral("по убыванию"), group);
    down->setObjectName(downName);
    auto *buttons = new QButtonGroup(group);
    buttons->addButton(up);
    buttons->addButton(down);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 2);
    layout->setSpacing(1);
    layout->addWidget(box);
    layout->addWidget(up);
    layout->addWidget(down);
    return group;
}

void TopBar::showSortGroup(SortGroup which)
{
    requisitionSortGroup->setVisible(which == SortGroup::Requisition);
    gramSortGroup->setVisible(which == SortGroup::Gram);
}

void TopBar::showMode(bool dayMode)
{
    modeLabel->setText(dayMode ? QStringLiteral("РЕДАКТИРОВАНИЕ\nДНЯ") : QStringLiteral("ОБЩАЯ\nБАЗА"));
}

void TopBar::showActionButtons(int reg, bool dayBaseExists)
{
    dateField->setEnabled(reg == 1);
    actions->showActionButtons(reg, dayBaseExists);
}
