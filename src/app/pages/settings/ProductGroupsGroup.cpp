/*
 * Lets the user give each product of the open base a FoodSets group, read and written through
 * ProductGroups. In groupBox, index 0 means no group and index i+1 is group i, a mapping that
 * showProduct and store share. reload refills the products and marks those whose group only comes
 * from the name. showProduct sets the group box, the label, the tick button and the mark for the
 * current product. store writes the chosen group and then calls showProduct, so the widgets follow
 * what the base holds.
 */
#include "app/pages/settings/ProductGroupsGroup.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/ration/FoodSets.h"
#include "core/ration/ProductGroups.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ProductGroupsGroup::ProductGroupsGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Группа СанПиН"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxGruppa"));
    productBox = new QComboBox(this);
    productBox->setObjectName(QStringLiteral("ComboBoxProdukt"));
    groupBox = new QComboBox(this);
    groupBox->setObjectName(QStringLiteral("ComboBoxGruppa"));
    groupBox->addItem(FoodSets::noGroupText());
    groupBox->addItems(FoodSets::texts());
    for (QComboBox *box : {productBox, groupBox})
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    groupLabel = new QLabel(QStringLiteral("Группа"), this);
    confirm = new QToolButton(this);
    confirm->setObjectName(QStringLiteral("ToolButtonConfirmGroup"));
    confirm->setText(QStringLiteral("✓"));
    confirm->setToolTip(QStringLiteral("Подтвердить группу, предложенную по названию продукта"));
    // One row: the group lies in the settings page's last free strip.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 6);
    row->addWidget(new QLabel(QStringLiteral("Продукт"), this));
    row->addWidget(productBox, 1);
    row->addWidget(groupLabel);
    row->addWidget(groupBox, 1);
    row->addWidget(confirm);
    connect(productBox, &QComboBox::currentIndexChanged, this, [this] { m_window.run([this] { showProduct(); }); });
    // Choosing a group, even the suggested one again, makes it the user's.
    connect(groupBox, &QComboBox::activated, this, &ProductGroupsGroup::store);
    connect(confirm, &QToolButton::clicked, this, &ProductGroupsGroup::store);
}

QString ProductGroupsGroup::suggestedTip()
{
    return QStringLiteral("Группа по названию — не подтверждена");
}

// The mark leaves the name as it is: the box keeps its width.
void ProductGroupsGroup::markItem(int index, bool fromName)
{
    QFont font = productBox->font();
    font.setItalic(fromName);
    // The font is set in either case and the tip is cleared when the item is not from its name, so
    // unmarking removes both italic and tip.
    productBox->setItemData(index, font, Qt::FontRole);
    productBox->setItemData(index, fromName ? suggestedTip() : QVariant(), Qt::ToolTipRole);
}

void ProductGroupsGroup::reload()
{
    {
        // Blocked so that filling item by item does not run showProduct for each one; it runs once
        // after the fill.
        const QSignalBlocker quiet(productBox);
        productBox->clear();
        for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all()) {
            productBox->addItem(p.name, p.id);
            markItem(productBox->count() - 1, p.fromName);
        }
    }
    setEnabled(productBox->count() > 0);
    showProduct();
}

void ProductGroupsGroup::showProduct()
{
    // The product is found by the id kept as item data, not by its shown name.
    const QString id = productBox->currentData().toString();
    ProductGroups::Product shown;
    // Every product is read and the one with a matching id is kept; with no match, shown stays
    // default-constructed with an empty id.
    for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all())
        if (p.id == id)
            shown = p;
    // A product in group 2 selects index 3, and one with no group selects index 0.
    groupBox->setCurrentIndex(shown.group ? *shown.group + 1 : 0);
    groupLabel->setText(shown.fromName ? QStringLiteral("По названию") : QStringLiteral("Группа"));
    confirm->setEnabled(shown.fromName);
    const int index = productBox->currentIndex();
    // The item is re-marked only for a product that was found, so after a confirm its italic and
    // tip drop away.
    if (index >= 0 && !shown.id.isEmpty())
        markItem(index, shown.fromName);
}

void ProductGroupsGroup::store()
{
    const QString id = productBox->currentData().toString();
    if (id.isEmpty())
        return;
    const int index = groupBox->currentIndex();
    // Index 0 stores no group, and index 3 stores group 2.
    const std::optional<int> group = index > 0 ? std::optional<int>(index - 1) : std::nullopt;
    m_window.run([&] { ProductGroups(m_window.session().db()).store(id, group); });
    // This runs whether or not the write succeeded, so a refused write shows the stored group
    // again.
    m_window.run([this] { showProduct(); }); // the boxes show what the base holds
}
