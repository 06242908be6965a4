#include "TestFolder.h"

#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/store/BaseFile.h"
#include "core/store/TableNames.h"

#include <stdexcept>

TestFolder::TestFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
}

void TestFolder::makeEmptyBase()
{
    BaseFile::createEmpty(path() + QStringLiteral("/base/data.bcs"));
}

void TestFolder::makeTinyBase()
{
    makeEmptyBase();
    SilentDialogue dialogue;
    Session s(path(), dialogue);
    s.openBase(QString());
    MenuStructure menu(s);
    Products products(s);
    DishBase dishes(s);
    for (const char *p : {"Молоко", "Крупа", "Сахар", "Чай"})
        products.addProduct(QString::fromUtf8(p));
    menu.addKindRows(QStringLiteral("Завтрак"));
    menu.addKindRows(QStringLiteral("Обед"));
    menu.addSectionRows(QStringLiteral("Завтрак"), QStringLiteral("Каши"));
    menu.addSectionRows(QStringLiteral("Завтрак"), QStringLiteral("Напитки"));
    menu.addSectionRows(QStringLiteral("Обед"), QStringLiteral("Супы"));
    dishes.addDish(QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("Каша овсяная"));
    dishes.addDish(QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("Каша манная"));
    dishes.addDish(QStringLiteral("Завтрак"), QStringLiteral("Напитки"), QStringLiteral("Чай"));
    dishes.addDish(QStringLiteral("Обед"), QStringLiteral("Супы"), QStringLiteral("Борщ"));
    // Made like a base that was recalculated after its structure was laid out.
    s.clearPendingRecalculation();
}
