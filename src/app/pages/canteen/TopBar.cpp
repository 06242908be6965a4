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

    GroupBox1 = new QGroupBox(QStringLiteral("Дата"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedSize(105, kGroupHeight);
    DateEdit1 = DateField::make(QStringLiteral("DateEdit1"), GroupBox1);
    Label4 = new QLabel(GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    auto *dateBox = new QVBoxLayout(GroupBox1);
    dateBox->setContentsMargins(4, 4, 4, 4);
    dateBox->addWidget(DateEdit1);
    dateBox->addWidget(Label4);

    GroupBoxMenu = new QGroupBox(QStringLiteral("Меню"), this);
    GroupBoxMenu->setObjectName(QStringLiteral("GroupBoxMenu"));
    GroupBoxMenu->setFixedSize(232, kGroupHeight);
    ComboBoxRazdel = new QComboBox(GroupBoxMenu);
    ComboBoxRazdel->setObjectName(QStringLiteral("ComboBoxRazdel"));
    ComboBoxPodRazdel = new QComboBox(GroupBoxMenu);
    ComboBoxPodRazdel->setObjectName(QStringLiteral("ComboBoxPodRazdel"));
    auto *menuGrid = new QGridLayout(GroupBoxMenu);
    menuGrid->setContentsMargins(6, 4, 6, 4);
    menuGrid->setVerticalSpacing(4);
    menuGrid->addWidget(new QLabel(QStringLiteral("Вид"), GroupBoxMenu), 0, 0);
    menuGrid->addWidget(ComboBoxRazdel, 0, 1);
    menuGrid->addWidget(new QLabel(QStringLiteral("Раздел"), GroupBoxMenu), 1, 0);
    menuGrid->addWidget(ComboBoxPodRazdel, 1, 1);
    menuGrid->setColumnStretch(1, 1);

    actions = new ActionButtons(this);
    actions->setFixedHeight(kGroupHeight);
    PMPrint = ContextMenus::makePMPrint(this);
    PMCycle = ContextMenus::makePMCycle(this);
    // The print menu is shown by the print actions (Img5Click).
    connect(actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 10) {
            QToolButton *button = actions->button(n);
            PMCycle->popup(button->mapToGlobal(QPoint(0, button->height())));
        }
    });

    GroupBSortNakl = makeSortGroup(QStringLiteral("Сортировать"), QStringLiteral("GroupBSortNakl"), 192,
                                   {QStringLiteral("Нет"), QStringLiteral("Материальные ценности"),
                                    QStringLiteral("Затребовано"), QStringLiteral("Цена"), QStringLiteral("Сумма")},
                                   ComboBSortNakl, RBSortNakl1, RBSortNakl2, QStringLiteral("ComboBSortNakl"),
                                   QStringLiteral("RBSortNakl1"), QStringLiteral("RBSortNakl2"));
    GroupBSortGram = makeSortGroup(QStringLiteral("Сортировать граммовку"), QStringLiteral("GroupBSortGram"), 183,
                                   {QStringLiteral("Нет"), QStringLiteral("Продукт"), QStringLiteral("Цена"),
                                    QStringLiteral("Вес 1 порции"), QStringLiteral("Вес нескольких порций"),
                                    QStringLiteral("Кол-во продуктов"), QStringLiteral("Сумма")},
                                   ComboBSortGram, RBSortGram1, RBSortGram2, QStringLiteral("ComboBSortGram"),
                                   QStringLiteral("RBSortGram1"), QStringLiteral("RBSortGram2"));
    GroupBSortGram->hide();

    LabelStatRedakt = new QLabel(this);
    LabelStatRedakt->setObjectName(QStringLiteral("LabelStatRedakt"));
    LabelStatRedakt->setFixedSize(199, kGroupHeight - 4);
    LabelStatRedakt->setAlignment(Qt::AlignCenter);
    // Times New Roman 20 in window units (pixels); Liberation Serif has its
    // metrics, so the text fits the label's 199 where Times itself is missing.
    QFont modeFont;
    modeFont.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    modeFont.setPixelSize(20);
    LabelStatRedakt->setFont(modeFont);
    LabelStatRedakt->setStyleSheet(QStringLiteral("color:#0061B0;"));

    for (QWidget *w :
         {static_cast<QWidget *>(GroupBox1), static_cast<QWidget *>(GroupBoxMenu), static_cast<QWidget *>(actions),
          static_cast<QWidget *>(GroupBSortNakl), static_cast<QWidget *>(GroupBSortGram)})
        row->addWidget(w, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(LabelStatRedakt, 0, Qt::AlignVCenter);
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
    GroupBSortNakl->setVisible(which == SortGroup::Requisition);
    GroupBSortGram->setVisible(which == SortGroup::Gram);
}

void TopBar::showMode(bool dayMode)
{
    LabelStatRedakt->setText(dayMode ? QStringLiteral("РЕДАКТИРОВАНИЕ\nДНЯ") : QStringLiteral("ОБЩАЯ\nБАЗА"));
}

void TopBar::KnopPokaz(int reg, bool dayBaseExists)
{
    DateEdit1->setEnabled(reg == 1);
    actions->KnopPokaz(reg, dayBaseExists);
}
