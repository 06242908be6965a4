/*
 * Builds a scrolling form with one line edit for each entry of ResourceIndex::fields() and a
 * food-waste combo box, and writes each user edit straight to the store through ResourceIndex. The
 * fields list is filled in the same order as ResourceIndex::fields(), and reload relies on that
 * order to pair each edit with its key by index. reload reads all values in one call and fills the
 * widgets. Edits and waste choices both go through store, which hands one write per change to the
 * window's run.
 */
#include "app/pages/settings/FoodIndexGroup.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/food/ResourceIndex.h"
#include "core/store/StoreError.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

FoodIndexGroup::FoodIndexGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Раздел «Питание» на сайте"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxFindex"));
    auto *inner = new QWidget;
    auto *form = new QFormLayout(inner);
    form->setContentsMargins(4, 4, 4, 4);
    form->setVerticalSpacing(4);
    // Each label over its field: the long labels of the file stay whole in the group's width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    for (const ResourceIndex::Field &field : ResourceIndex::fields()) {
        auto *edit = new QLineEdit(inner);
        // The object name and tip carry the field's row: a field with row 5 becomes "EditFindex5"
        // with the tip for cell C5.
        edit->setObjectName(QStringLiteral("EditFindex%1").arg(field.row));
        edit->setToolTip(QStringLiteral("Ячейка C%1 файла findex.xlsx").arg(field.row));
        // The key is copied into a local so the lambda holds its own QString and does not depend
        // on the loop variable.
        const QString key = field.key;
        // textEdited fires only on user typing and not on setText, so reload fills the fields
        // without writing anything back.
        connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &text) { store(key, text); });
        form->addRow(field.label, edit);
        fields << edit;
    }
    wasteBox = new QComboBox(inner);
    wasteBox->setObjectName(QStringLiteral("ComboBoxOtxody"));
    // The first item stands for no level, and reload falls back to it.
    wasteBox->addItem(QStringLiteral("не указано"), QString());
    for (const ResourceIndex::WasteLevel &level : ResourceIndex::wasteLevels())
        wasteBox->addItem(level.label, level.value);
    // activated fires only on a user choice, and the value stored is the item's data, not its
    // label.
    connect(wasteBox, &QComboBox::activated, this,
            [this](int index) { store(ResourceIndex::kWaste, wasteBox->itemData(index).toString()); });
    form->addRow(QStringLiteral("Пищевые отходы"), wasteBox);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollFindex"));
    scroll->setWidget(inner);
    // With a resizable widget and no horizontal bar, the form takes the scroll area's width, so
    // its rows wrap and only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 6);
    column->addWidget(scroll);
}

void FoodIndexGroup::reload()
{
    QMap<QString, QString> values;
    try {
        // On a StoreError the map stays empty, so every field below is cleared rather than keeping
        // the previous base's text.
        values = ResourceIndex(m_window.session()).read();
    } catch (const StoreError &) {
    }
    const QList<ResourceIndex::Field> &all = ResourceIndex::fields();
    // Pairs by position: fields.at(i) was made from all.at(i) in the constructor.
    for (int i = 0; i < all.size(); ++i)
        fields.at(i)->setText(values.value(all.at(i).key));
    const QSignalBlocker quiet(wasteBox);
    // findData gives -1 for a stored value that is not in the list, and qMax turns that into item
    // 0, «не указано».
    wasteBox->setCurrentIndex(qMax(0, wasteBox->findData(values.value(ResourceIndex::kWaste))));
}

void FoodIndexGroup::store(const QString &key, const QString &value)
{
    // A fresh ResourceIndex over the current session is made for each write, so the write goes to
    // whichever session is open at that moment.
    m_window.run([&] { ResourceIndex(m_window.session()).store(key, value); });
}
