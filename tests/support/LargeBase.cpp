#include "LargeBase.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/store/BaseFile.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QRandomGenerator>
#include <QVector>

namespace LargeBase {

QString kindName(int k)
{
    return QStringLiteral("Вид %1").arg(k + 1);
}

QString sectionName(int s)
{
    return QStringLiteral("Раздел %1").arg(s + 1);
}

QString dishName(int d)
{
    return QStringLiteral("Блюдо %1").arg(d + 1);
}

namespace {

void require(bool done, const QString &what)
{
    if (!done)
        throw StoreError(QStringLiteral("Большая база: не удалось добавить %1").arg(what));
}

// A money or weight text with the given decimals, as a cook would type it.
QString decimal(QRandomGenerator &random, double from, double to, int decimals)
{
    const double value = from + random.generateDouble() * (to - from);
    return NumberText::normalized(QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(',')));
}

class Filler
{
public:
    Filler(Session &session, const LargeBaseShape &shape)
        : m_session(session), m_tables(session.tables()), m_shape(shape), m_random(shape.seed)
    {
    }

    void run()
    {
        Products products(m_session);
        for (int p = 0; p < m_shape.products; ++p) {
            const QString id = products.addProduct(QStringLiteral("Продукт %1").arg(p + 1));
            require(!id.isEmpty(), QStringLiteral("продукт"));
            m_productIds << id;
            m_tables.writeCell(TableName{TableNames::kRequisitionTable},
                               ColumnName{QStringLiteral("Единицы измерения")}, id,
                               p % 5 == 0 ? QStringLiteral("л") : QStringLiteral("кг"));
        }
        for (int k = 0; k < m_shape.kinds; ++k)
            kind(k);
    }

private:
    void kind(int k)
    {
        const QString name = kindName(k);
        MenuStructure menu(m_session);
        require(menu.addKindRows(name), name);
        const QString kindId =
            m_tables.findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, name);
        const QString price = sqlName(TableNames::kindColumn(QStringLiteral("Цена"), kindId));
        const QString markup = sqlName(TableNames::kindColumn(QStringLiteral("Наценка"), kindId));
        const QString card = sqlName(TableNames::kindColumn(QStringLiteral("НомерКарт"), kindId));
        static const QStringList markups = {QStringLiteral("0"),    QStringLiteral("5"),  QStringLiteral("10"),
                                            QStringLiteral("12,5"), QStringLiteral("15"), QStringLiteral("20"),
                                            QStringLiteral("25")};
        for (int p = 0; p < m_productIds.size(); ++p)
            m_session.db().exec(QStringLiteral("UPDATE ") + sqlName(TableNames::kRequisitionTable) +
                                    QStringLiteral(" SET ") + price + QStringLiteral("=?1,") + markup +
                                    QStringLiteral("=?2,") + card + QStringLiteral("=?3 WHERE id=?4"),
                                {decimal(m_random, 15, 950, 2), markups.at(int(m_random.bounded(markups.size()))),
                                 QString::number(p + 1), m_productIds.at(p)});
        for (int s = 0; s < m_shape.sections; ++s)
            section(name, sectionName(s));
    }

    void section(const QString &kind, const QString &section)
    {
        require(MenuStructure(m_session).addSectionRows(kind, section), section);
        DishBase dishes(m_session);
        const QString dishTable = TableNames::dishTable(kind, section);
        const QString gramTable = TableNames::gramTable(kind, section);
        for (int d = 0; d < m_shape.dishes; ++d) {
            const QString id = dishes.addDish(kind, section, dishName(d));
            require(!id.isEmpty(), dishName(d));
            const bool chosen = int(m_random.bounded(100)) < m_shape.chosenPercent;
            m_session.db().exec(QStringLiteral("UPDATE ") + sqlName(dishTable) +
                                    QStringLiteral(" SET \"Выбор\"=?1,\"Порций\"=?2,\"Выход\"=?3 WHERE id=?4"),
                                {chosen ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(20 + m_random.bounded(281)), QStringLiteral("200"), id});
            const int ingredients =
                m_shape.minIngredients + int(m_random.bounded(m_shape.maxIngredients - m_shape.minIngredients + 1));
            for (int i = 0; i < ingredients; ++i)
                m_tables.writeCell(TableName{gramTable}, ColumnName{TableNames::dishColumn(id, 1)},
                                   m_productIds.at(int(m_random.bounded(m_productIds.size()))),
                                   decimal(m_random, 0.001, 0.25, 3));
        }
    }

    Session &m_session;
    TableAccess &m_tables;
    LargeBaseShape m_shape;
    QRandomGenerator m_random;
    QVector<QString> m_productIds;
};

} // namespace

void fill(Session &session, const LargeBaseShape &shape)
{
    Transaction t(session.db());
    Filler(session, shape).run();
    // Laid out like a base that was recalculated after its structure changed.
    session.clearPendingRecalculation();
    t.commit();
}

void create(const QString &startFolder, const LargeBaseShape &shape)
{
    BaseFile::createEmpty(startFolder + QStringLiteral("/base/data.bcs"));
    SilentDialogue dialogue;
    Session session(startFolder, dialogue);
    session.openBase(QString());
    fill(session, shape);
    session.close();
}

} // namespace LargeBase
