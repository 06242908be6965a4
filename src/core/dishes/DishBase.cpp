#include "core/dishes/DishBase.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/UserCommand.h"
#include "core/history/StepNames.h"
#include "core/menu/NameRules.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QHash>
#include <algorithm>

QString DishBase::dishTable(const QString &kind, const QString &section) const
{
    return TableNames::dishTable(kind, section);
}

bool DishBase::canAddDish(const QString &kind, const QString &section)
{
    if (m_session.tables().rowCount(TableName{dishTable(kind, section)}) < kMaxDishes)
        return true;
    m_session.dialogue().message(QStringLiteral("Количество блюд не может быть больше 120"));
    return false;
}

QString DishBase::addDish(const QString &kind, const QString &section, const QString &name)
{
    const QString tbl = dishTable(kind, section);
    if (!canAddDish(kind, section))
        return {};
    if (tellRefusal(m_session,
                    NameRules::emptyOrDuplicateRefusal(
                        name, m_session.tables().columnValues(TableName{tbl}, ColumnName{QStringLiteral("Название")}))))
        return {};
    Database &db = m_session.db();
    Transaction t(db, QStringLiteral("Новое блюдо «%1»").arg(name));
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(tbl) +
                QStringLiteral(" (\"Выбор\",\"Название\",\"Цена 1 п\",\"Порций\",\"Выход\",\"Калорийность\","
                               "\"Раздел\",\"Номер блюда\",\"Б\",\"Ж\",\"У\") "
                               "VALUES ('0',?1,'0','0',' ','0',' ',' ','0','0','0')"),
            {name});
    const QString id = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    addDishColumns(kind, section, id);
    t.commit();
    return id;
}

bool DishBase::renameDish(const QString &kind, const QString &section, const QString &id, const QString &name)
{
    const QString tbl = dishTable(kind, section);
    if (tellRefusal(m_session,
                    NameRules::emptyOrDuplicateRefusal(
                        name, m_session.tables().columnValues(TableName{tbl}, ColumnName{QStringLiteral("Название")}))))
        return false;
    Transaction t(m_session.db(),
                  QStringLiteral("Переименование блюда «%1»").arg(StepNames::dishName(m_session, kind, section, id)));
    m_session.tables().writeCell(TableName{tbl}, ColumnName{QStringLiteral("Название")}, id, name);
    t.commit();
    return true;
}

bool DishBase::deleteDish(const QString &kind, const QString &section, const QString &id, const QString &name)
{
    if (!m_session.dialogue().ask(QStringLiteral("Удалить блюдо \r") + name + QStringLiteral("?")))
        return false;
    TableAccess &tables = m_session.tables();
    const QString gram = TableNames::gramTable(kind, section);
    Transaction t(m_session.db(), QStringLiteral("Удаление блюда «%1»").arg(name));
    const bool chosen = tables.readCell(TableName{dishTable(kind, section)}, ColumnName{QStringLiteral("Выбор")}, id) ==
                        QLatin1String("1");
    tables.deleteRowsWhere(TableName{dishTable(kind, section)}, ColumnName{QStringLiteral("id")}, id);
    tables.dropColumn(TableName{gram}, ColumnName{TableNames::dishColumn(id, 1)});
    tables.dropColumn(TableName{gram}, ColumnName{TableNames::dishColumn(id, 2)});
    // A chosen dish leaves the section's quantities and sums with its weights.
    if (chosen)
        Calculations(m_session).computeSectionTotals(kind, section);
    t.commit();
    return true;
}

void DishBase::addDishColumns(const QString &kind, const QString &section, const QString &dishId)
{
    TableAccess &tables = m_session.tables();
    const QString gram = TableNames::gramTable(kind, section);
    Transaction t(m_session.db());
    for (int part : {1, 2})
        tables.addTextColumn(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, part)});
    for (int part : {1, 2})
        tables.setColumn(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, part)}, QStringLiteral("0"));
    t.commit();
}

QString DishBase::columnOf(CardField field)
{
    switch (field) {
    case CardField::Calories:
        return QStringLiteral("Калорийность");
    case CardField::Portions:
        return QStringLiteral("Порций");
    case CardField::Yield:
        return QStringLiteral("Выход");
    case CardField::SectionLabel:
        return QStringLiteral("Раздел");
    case CardField::RecipeNumber:
        return QStringLiteral("Номер блюда");
    case CardField::Proteins:
        return QStringLiteral("Б");
    case CardField::Fats:
        return QStringLiteral("Ж");
    case CardField::Carbohydrates:
        return QStringLiteral("У");
    }
    return {};
}

bool DishBase::isNumberField(CardField field)
{
    return field != CardField::Yield && field != CardField::SectionLabel && field != CardField::RecipeNumber;
}

QString DishBase::storedValue(CardField field, const QString &text)
{
    if (!isNumberField(field))
        return text.isEmpty() ? QStringLiteral(" ") : text;
    // "1 250" typed with a group space is 1250; what is no number at all stays 0.
    const QString number = NumberText::typedNumber(text).value_or(QStringLiteral("0"));
    return field == CardField::Portions ? NumberText::displayNumber(number, 0) : number;
}

QString DishBase::storeCardField(const QString &kind, const QString &section, const QString &id, CardField field,
                                 const QString &text)
{
    const QString value = storedValue(field, text);
    // Б, Ж, У are the columns' names; the user reads the words.
    static const QHash<QString, QString> words = {{QStringLiteral("Б"), QStringLiteral("Белки")},
                                                  {QStringLiteral("Ж"), QStringLiteral("Жиры")},
                                                  {QStringLiteral("У"), QStringLiteral("Углеводы")}};
    const QString column = columnOf(field);
    Transaction t(m_session.db(),
                  QStringLiteral("%1 «%2»: %3")
                      .arg(words.value(column, column), StepNames::dishName(m_session, kind, section, id), value));
    m_session.tables().writeCell(TableName{dishTable(kind, section)}, ColumnName{columnOf(field)}, id, value);
    t.commit();
    return value;
}

DishBase::PortionsResult DishBase::storePortions(const QString &kind, const QString &section, const QString &id,
                                                 const QString &text)
{
    PortionsResult result;
    Transaction t(m_session.db(),
                  QStringLiteral("Порции «%1»: %2")
                      .arg(StepNames::dishName(m_session, kind, section, id), storedValue(CardField::Portions, text)));
    result.stored = storeCardField(kind, section, id, CardField::Portions, text);
    Calculations calc(m_session);
    result.weights = calc.computeAllPortionsWeights(kind, section, id);
    result.chosen = m_session.tables().readCell(TableName{dishTable(kind, section)},
                                                ColumnName{QStringLiteral("Выбор")}, id) == QLatin1String("1");
    if (result.chosen)
        result.totals = calc.computeSectionTotals(kind, section);
    t.commit();
    return result;
}

QStringList DishBase::alphabetical(QStringList names)
{
    // QString's operator< compares UTF-16 code units, which is the order wanted here.
    std::stable_sort(names.begin(), names.end());
    return names;
}

bool DishBase::matchesSearch(const QString &name, const QString &text)
{
    return !text.isEmpty() && name.toLower().contains(text.toLower());
}
