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
    ComboBoxProdukt = new QComboBox(this);
    ComboBoxProdukt->setObjectName(QStringLiteral("ComboBoxProdukt"));
    ComboBoxGruppa = new QComboBox(this);
    ComboBoxGruppa->setObjectName(QStringLiteral("ComboBoxGruppa"));
    ComboBoxGruppa->addItem(FoodSets::noGroupText());
    ComboBoxGruppa->addItems(FoodSets::texts());
    for (QComboBox *box : {ComboBoxProdukt, ComboBoxGruppa})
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
    row->addWidget(ComboBoxProdukt, 1);
    row->addWidget(groupLabel);
    row->addWidget(ComboBoxGruppa, 1);
    row->addWidget(confirm);
    connect(ComboBoxProdukt, &QComboBox::currentIndexChanged, this,
            [this] { m_window.run([this] { showProduct(); }); });
    // Choosing a group, even the suggested one again, makes it the user's.
    connect(ComboBoxGruppa, &QComboBox::activated, this, &ProductGroupsGroup::store);
    connect(confirm, &QToolButton::clicked, this, &ProductGroupsGroup::store);
}

QString ProductGroupsGroup::suggestedTip()
{
    return QStringLiteral("Группа по названию — не подтверждена");
}

// The mark leaves the name as it is: the box keeps its width.
void ProductGroupsGroup::markItem(int index, bool fromName)
{
    QFont font = ComboBoxProdukt->font();
    font.setItalic(fromName);
    ComboBoxProdukt->setItemData(index, font, Qt::FontRole);
    ComboBoxProdukt->setItemData(index, fromName ? suggestedTip() : QVariant(), Qt::ToolTipRole);
}

void ProductGroupsGroup::reload()
{
    {
        const QSignalBlocker quiet(ComboBoxProdukt);
        ComboBoxProdukt->clear();
        for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all()) {
            ComboBoxProdukt->addItem(p.name, p.id);
            markItem(ComboBoxProdukt->count() - 1, p.fromName);
        }
    }
    setEnabled(ComboBoxProdukt->count() > 0);
    showProduct();
}

void ProductGroupsGroup::showProduct()
{
    const QString id = ComboBoxProdukt->currentData().toString();
    ProductGroups::Product shown;
    for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all())
        if (p.id == id)
            shown = p;
    ComboBoxGruppa->setCurrentIndex(shown.group ? *shown.group + 1 : 0);
    groupLabel->setText(shown.fromName ? QStringLiteral("По названию") : QStringLiteral("Группа"));
    confirm->setEnabled(shown.fromName);
    const int index = ComboBoxProdukt->currentIndex();
    if (index >= 0 && !shown.id.isEmpty())
        markItem(index, shown.fromName);
}

void ProductGroupsGroup::store()
{
    const QString id = ComboBoxProdukt->currentData().toString();
    if (id.isEmpty())
        return;
    const int index = ComboBoxGruppa->currentIndex();
    const std::optional<int> group = index > 0 ? std::optional<int>(index - 1) : std::nullopt;
    m_window.run([&] { ProductGroups(m_window.session().db()).store(id, group); });
    m_window.run([this] { showProduct(); }); // the boxes show what the base holds
}
