#include "DishBase.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/Database.h"
#include "store/SqlName.h"
#include "store/TableNames.h"
#include "store/Transaction.h"

QString DishBase::addDish(const QString &r, const QString &pr, const QString &name)
{
    TableAccess &tables = m_session.tables();
    const QString tbl = TableNames::dishTable(r, pr);
    const QStringList names = tables.SpisRecord(QStringLiteral("Название"), tbl);
    if (names.size() >= kMaxDishes) {
        m_session.dialogue().message(QStringLiteral("Количество блюд не может быть больше 120"));
        return {};
    }
    if (name.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("Название не может быть пустым"));
        return {};
    }
    if (PoiskPovtora(names, name)) {
        m_session.dialogue().message(QStringLiteral("Такое название уже есть"));
        return {};
    }
    Database &db = m_session.db();
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(tbl)
                + QStringLiteral(" (\"Выбор\",\"Название\",\"Цена 1 п\",\"Порций\",\"Выход\",\"Калорийность\","
                                 "\"Раздел\",\"Номер блюда\",\"Б\",\"Ж\",\"У\") "
                                 "VALUES ('0',?1,'0','0',' ','0',' ',' ','0','0','0')"),
            {name});
    const QString id = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    DobStolb(r, pr, id);
    t.commit();
    return id;
}

void DishBase::DobStolb(const QString &r, const QString &pr, const QString &dishId)
{
    TableAccess &tables = m_session.tables();
    const QString gram = TableNames::gramTable(r, pr);
    Transaction t(m_session.db());
    for (int part : {1, 2})
        tables.addTextColumn(gram, TableNames::dishColumn(dishId, part));
    for (int part : {1, 2})
        tables.setColumn(gram, TableNames::dishColumn(dishId, part), QStringLiteral("0"));
    t.commit();
}
