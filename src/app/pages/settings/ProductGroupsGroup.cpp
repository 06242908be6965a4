#include "ProductGroupsGroup.h"

#include "Session.h"
#include "WindowServices.h"
#include "ration/FoodSets.h"
#include "ration/ProductGroups.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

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
    // One row: the group lies in the settings page's last free strip.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 6);
    row->addWidget(new QLabel(QStringLiteral("Продукт"), this));
    row->addWidget(ComboBoxProdukt, 1);
    row->addWidget(new QLabel(QStringLiteral("Группа"), this));
    row->addWidget(ComboBoxGruppa, 1);
    connect(ComboBoxProdukt, &QComboBox::currentIndexChanged, this,
            [this] { m_window.run([this] { showProduct(); }); });
    connect(ComboBoxGruppa, &QComboBox::activated, this, &ProductGroupsGroup::store);
}

void ProductGroupsGroup::reload()
{
    {
        const QSignalBlocker quiet(ComboBoxProdukt);
        ComboBoxProdukt->clear();
        for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all())
            ComboBoxProdukt->addItem(p.name, p.id);
    }
    setEnabled(ComboBoxProdukt->count() > 0);
    showProduct();
}

void ProductGroupsGroup::showProduct()
{
    const QString id = ComboBoxProdukt->currentData().toString();
    std::optional<int> group;
    for (const ProductGroups::Product &p : ProductGroups(m_window.session().db()).all())
        if (p.id == id)
            group = p.group;
    ComboBoxGruppa->setCurrentIndex(group ? *group + 1 : 0);
}

void ProductGroupsGroup::store()
{
    const QString id = ComboBoxProdukt->currentData().toString();
    if (id.isEmpty())
        return;
    const int index = ComboBoxGruppa->currentIndex();
    const std::optional<int> group = index > 0 ? std::optional<int>(index - 1) : std::nullopt;
    if (!m_window.run([&] { ProductGroups(m_window.session().db()).store(id, group); }))
        m_window.run([this] { showProduct(); }); // the box shows what the base holds
}
