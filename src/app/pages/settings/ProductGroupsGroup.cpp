#include "ProductGroupsGroup.h"

#include "Session.h"
#include "WindowServices.h"
#include "ration/FoodSets.h"
#include "ration/ProductGroups.h"

#include <QComboBox>
#include <QFormLayout>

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
    auto *form = new QFormLayout(this);
    form->setContentsMargins(10, 10, 10, 8);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Продукт"), ComboBoxProdukt);
    form->addRow(QStringLiteral("Группа"), ComboBoxGruppa);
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
