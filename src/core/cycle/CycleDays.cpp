#include "core/cycle/CycleDays.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/calc/Recalculation.h"
#include "core/menu/MenuStructure.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QMap>
#include <algorithm>

namespace {
enum Column { Id, Choice, Name, Price, Portions };

const QString kNumber = QStringLiteral("День цикла");
const QString kKind = QStringLiteral("Вид меню");
const QString kSection = QStringLiteral("Раздел меню");
const QString kDish = QStringLiteral("Название");
const QString kPortions = QStringLiteral("Порций");
const QString kFrom = QStringLiteral("Дата");

QString table()
{
    return sqlName(CycleDays::kTable);
}

using Row = CycleDays::Entry;

QList<Row> rowsOf(Database &db, int number)
{
    QList<Row> rows;
    if (!db.tableExists(CycleDays::kTable))
        return rows;
    const QueryResult r = db.query(
        QStringLiteral("SELECT ") + sqlName(kKind) + QStringLiteral(", ") + sqlName(kSection) + QStringLiteral(", ") +
            sqlName(kDish) + QStringLiteral(", ") + sqlName(kPortions) + QStringLiteral(" FROM ") + table() +
            QStringLiteral(" WHERE ") + sqlName(kNumber) + QStringLiteral(" = ?1 ORDER BY \"id\""),
        {QString::number(number)});
    for (const QStringList &cells : r.rows)
        rows.append({cells.value(0), cells.value(1), cells.value(2), cells.value(3)});
    return rows;
}
} // namespace

QString CycleDays::numberProblem(int number)
{
    if (number >= kFirst && number <= kLast)
        return QString();
    return QStringLiteral("Номер дня цикла — от %1 до %2.").arg(kFirst).arg(kLast);
}

bool CycleDays::refuseNumber(int number)
{
    const QString problem = numberProblem(number);
    if (!problem.isEmpty())
        m_session.dialogue().message(problem);
    return !problem.isEmpty();
}

QList<CycleDays::Entry> CycleDays::entries(int number)
{
    GeneralBase general(m_session);
    return rowsOf(general.db(), number);
}

QList<CycleDays::Saved> CycleDays::saved()
{
    GeneralBase general(m_session);
    QList<Saved> days;
    if (!general.db().tableExists(kTable))
        return days;
    const QueryResult r = general.db().query(
        QStringLiteral("SELECT ") + sqlName(kNumber) + QStringLiteral(", ") + sqlName(kFrom) + QStringLiteral(", ") +
        sqlName(kKind) + QStringLiteral(", ") + sqlName(kSection) + QStringLiteral(", ") + sqlName(kDish) +
        QStringLiteral(" FROM ") + table() + QStringLiteral(" ORDER BY \"id\""));
    QMap<int, Saved> byNumber;
    for (const QStringList &cells : r.rows) {
        const int number = cells.value(0).toInt();
        Saved &day = byNumber[number];
        if (day.number == 0)
            day = {number, cells.value(1), {}};
        if (!cells.value(4).isEmpty())
            day.dishes << cells.value(2) + QStringLiteral(" / ") + cells.value(3) + QStringLiteral(" / ") +
                              cells.value(4);
    }
    return byNumber.values();
}

CycleDays::Outcome CycleDays::save(int number)
{
    if (refuseNumber(number))
        return Outcome::Refused;
    // The open base's choice, kinds and sections in order.
    QList<Row> rows;
    bool anyChosen = false;
    MenuStructure structure(m_session);
    for (const QString &kind : m_session.kinds()) {
        rows.append({kind, QString(), QString(), QString()});
        for (const QString &section : structure.sectionsOf(kind).value_or(QStringList()))
            for (const QStringList &dish : m_session.tables().dishRows(TableName{TableNames::dishTable(kind, section)}))
                if (dish.value(Choice) == QLatin1String("1")) {
                    rows.append({kind, section, dish.value(Name), dish.value(Portions)});
                    anyChosen = true;
                }
    }
    if (!anyChosen) {
        m_session.dialogue().message(QStringLiteral("В меню не выбрано ни одного блюда: день цикла не сохранён."));
        return Outcome::Refused;
    }
    for (const Saved &kept : saved())
        if (kept.number == number &&
            !m_session.dialogue().ask(QStringLiteral("День цикла %1 уже сохранён. Заменить его?").arg(number)))
            return Outcome::Declined;

    GeneralBase general(m_session);
    Database &db = general.db();
    Transaction t(db, QStringLiteral("День цикла %1 сохранён").arg(number));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table() + QStringLiteral(" (\"id\" INTEGER PRIMARY KEY ") +
            QStringLiteral("AUTOINCREMENT, ") + sqlName(kNumber) + QStringLiteral(" TEXT, ") + sqlName(kKind) +
            QStringLiteral(" TEXT, ") + sqlName(kSection) + QStringLiteral(" TEXT, ") + sqlName(kDish) +
            QStringLiteral(" TEXT, ") + sqlName(kPortions) + QStringLiteral(" TEXT, ") + sqlName(kFrom) +
            QStringLiteral(" TEXT)"));
    db.exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ") + sqlName(kNumber) +
                QStringLiteral(" = ?1"),
            {QString::number(number)});
    const QString insert = QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kNumber) +
                           QStringLiteral(", ") + sqlName(kKind) + QStringLiteral(", ") + sqlName(kSection) +
                           QStringLiteral(", ") + sqlName(kDish) + QStringLiteral(", ") + sqlName(kPortions) +
                           QStringLiteral(", ") + sqlName(kFrom) + QStringLiteral(") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const Row &row : rows)
        db.exec(insert,
                {QString::number(number), row.kind, row.section, row.dish, row.portions, m_session.state().dayDate});
    t.commit();
    m_session.dialogue().message(QStringLiteral("Выбор блюд сохранён как день цикла %1.").arg(number));
    return Outcome::Done;
}

CycleDays::ApplyResult CycleDays::apply(int number)
{
    ApplyResult result;
    if (refuseNumber(number))
        return result;
    const QList<Row> rows = entries(number);
    if (rows.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("День цикла %1 не сохранён.").arg(number));
        return result;
    }

    MenuStructure structure(m_session);
    TableAccess &tables = m_session.tables();
    const QStringList kinds = m_session.kinds();
    QStringList applied;
    Transaction t(m_session.db(), QStringLiteral("День цикла %1").arg(number));
    for (const Row &row : rows) {
        const QString where = row.kind + QStringLiteral(" / ") + row.section + QStringLiteral(" / ") + row.dish;
        if (!kinds.contains(row.kind)) {
            if (!row.dish.isEmpty())
                result.missing << where;
            continue;
        }
        const QStringList sections = structure.sectionsOf(row.kind).value_or(QStringList());
        if (!applied.contains(row.kind)) {
            // The kind's choice is the cycle day's alone from here on.
            applied << row.kind;
            for (const QString &section : sections)
                tables.setColumn(TableName{TableNames::dishTable(row.kind, section)},
                                 ColumnName{QStringLiteral("Выбор")}, QStringLiteral("0"));
        }
        if (row.dish.isEmpty())
            continue;
        const QString dishTable = TableNames::dishTable(row.kind, row.section);
        const QString id = sections.contains(row.section)
                               ? tables.findId(TableName{dishTable}, ColumnName{kDish}, row.dish)
                               : QString();
        if (id.isEmpty()) {
            result.missing << where;
            continue;
        }
        tables.writeCell(TableName{dishTable}, ColumnName{QStringLiteral("Выбор")}, id, QStringLiteral("1"));
        tables.writeCell(TableName{dishTable}, ColumnName{kPortions}, id, row.portions);
    }
    for (const QString &kind : applied)
        Recalculation(m_session).runSteps(QStringLiteral("111101"), kind, kind);
    t.commit();

    result.outcome = Outcome::Done;
    if (result.missing.isEmpty())
        m_session.dialogue().message(QStringLiteral("Меню заполнено из дня цикла %1.").arg(number));
    else
        m_session.dialogue().message(QStringLiteral("Меню заполнено из дня цикла %1. Не найдены блюда:\n").arg(number) +
                                     result.missing.join(QLatin1Char('\n')));
    return result;
}

CycleDays::Outcome CycleDays::remove(int number)
{
    if (refuseNumber(number))
        return Outcome::Refused;
    const QList<Saved> kept = saved();
    if (std::none_of(kept.begin(), kept.end(), [number](const Saved &d) { return d.number == number; })) {
        m_session.dialogue().message(QStringLiteral("День цикла %1 не сохранён.").arg(number));
        return Outcome::Refused;
    }
    if (!m_session.dialogue().ask(QStringLiteral("Удалить день цикла %1?").arg(number)))
        return Outcome::Declined;
    GeneralBase general(m_session);
    Transaction t(general.db(), QStringLiteral("День цикла %1 удалён").arg(number));
    general.db().exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ") + sqlName(kNumber) +
                          QStringLiteral(" = ?1"),
                      {QString::number(number)});
    t.commit();
    m_session.dialogue().message(QStringLiteral("День цикла %1 удалён.").arg(number));
    return Outcome::Done;
}
