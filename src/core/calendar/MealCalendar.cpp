/*
 * Stores the meal calendar as rows of one table in the general base, each tagged by its kind in
 * the "Запись" column. read() turns the rows into CalendarRules. change() and holiday() validate
 * their input against the current rules and the saved cycle days before they open a transaction,
 * create the table if needed, replace the affected rows and commit. cycleProblem() compares the
 * cycle length with the saved cycle days.
 */
#include "core/calendar/MealCalendar.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/cycle/CycleDays.h"
#include "core/store/SqlName.h"
#include "core/store/Transaction.h"

#include <QStringList>
#include <algorithm>

namespace {
// Column names of the calendar table; every column is stored as TEXT.
const QString kEntry = QStringLiteral("Запись");
const QString kFrom = QStringLiteral("С");
const QString kTo = QStringLiteral("По");
const QString kWeek = QStringLiteral("Неделя");
const QString kLength = QStringLiteral("Дней цикла");
// Values of the "Запись" column telling the row kinds apart; "начало" and "каникулы" rows also
// fill the other columns.
const QString kStartEntry = QStringLiteral("начало");
const QString kHolidayEntry = QStringLiteral("каникулы");
// One row each, the value in the column "С".
const QString kMenuFromEntry = QStringLiteral("меню с");
const QString kNumberingEntry = QStringLiteral("нумерация");
// The stored numbering texts, written by change() and matched exactly by read().
const QString kWeekdays = QStringLiteral("по дням недели");
const QString kContinuous = QStringLiteral("подряд");

QString table()
{
    return sqlName(MealCalendar::kTable);
}

// Joins the numbers with ", " for messages, for example {3, 6, 7} gives "3, 6, 7".
QString listed(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}
} // namespace

// A missing table gives default rules, which are not set. Rows are read in id order, so for a
// repeated kind the last row wins, except for holidays, which accumulate.
CalendarRules MealCalendar::read()
{
    CalendarRules rules;
    GeneralBase general(m_session);
    if (!general.db().tableExists(kTable))
        return rules;
    const QueryResult r = general.db().query(
        QStringLiteral("SELECT ") + sqlName(kEntry) + QStringLiteral(", ") + sqlName(kFrom) + QStringLiteral(", ") +
        sqlName(kTo) + QStringLiteral(", ") + sqlName(kWeek) + QStringLiteral(", ") + sqlName(kLength) +
        QStringLiteral(" FROM ") + table() + QStringLiteral(" ORDER BY \"id\""));
    for (const QStringList &row : r.rows) {
        const QDate from = Paths::dateFromText(row.value(1));
        if (row.value(0) == kStartEntry) {
            rules.start = from;
            // Any week text other than "6" reads as a five-day week.
            rules.week = row.value(3) == QLatin1String("6") ? 6 : 5;
            // The length is clamped to 0…kLast, so a non-numeric text reads as 0 and leaves the
            // rules unset.
            rules.length = qBound(0, row.value(4).toInt(), CycleDays::kLast);
        } else if (row.value(0) == kMenuFromEntry) {
            rules.menuFrom = from;
        } else if (row.value(0) == kNumberingEntry) {
            // An unknown numbering text leaves chosenNumbering empty, which means the default.
            if (row.value(1) == kWeekdays)
                rules.chosenNumbering = CalendarRules::Numbering::Weekdays;
            else if (row.value(1) == kContinuous)
                rules.chosenNumbering = CalendarRules::Numbering::Continuous;
        } else if (row.value(0) == kHolidayEntry && from.isValid()) {
            const QDate to = Paths::dateFromText(row.value(2));
            if (to.isValid() && from <= to)
                rules.holidays.append({from, to});
        }
    }
    return rules;
}

// Safe to call before every write, since IF NOT EXISTS leaves an existing table untouched.
void MealCalendar::makeTable(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table() +
            QStringLiteral(" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, ") + sqlName(kEntry) +
            QStringLiteral(" TEXT, ") + sqlName(kFrom) + QStringLiteral(" TEXT, ") + sqlName(kTo) +
            QStringLiteral(" TEXT, ") + sqlName(kWeek) + QStringLiteral(" TEXT, ") + sqlName(kLength) +
            QStringLiteral(" TEXT)"));
}

// The numbers of the saved cycle days. Callers treat the last one as the largest.
QList<int> MealCalendar::keptDays()
{
    QList<int> kept;
    for (const CycleDays::Saved &day : CycleDays(m_session).saved())
        kept << day.number;
    return kept;
}

// Each part of the change is applied only when it is present. All validation happens before
// anything is written, so a refusal leaves the table unchanged.
bool MealCalendar::change(const Change &c)
{
    Dialogue &dialogue = m_session.dialogue();
    CalendarRules rules = read();
    if (c.start) {
        if (c.week != 5 && c.week != 6) {
            dialogue.message(QStringLiteral("Рабочая неделя — 5 или 6 дней: календарь питания не записан."));
            return false;
        }
        int length = c.length;
        // A length of 0 means taking the length from the last saved cycle day.
        if (length == 0) {
            const QList<int> kept = keptDays();
            if (kept.isEmpty()) {
                dialogue.message(QStringLiteral("Дней цикла не сохранено: укажите длину цикла или сначала сохраните "
                                                "дни цикла. Календарь питания не записан."));
                return false;
            }
            length = kept.last();
        }
        // Checks the length whether it was given or derived, and rejects an invalid start date
        // with the same message.
        if (length < CycleDays::kFirst || length > CycleDays::kLast || !c.start->isValid()) {
            dialogue.message(QStringLiteral("Длина цикла — от %1 до %2 дней: календарь питания не записан.")
                                 .arg(CycleDays::kFirst)
                                 .arg(CycleDays::kLast));
            return false;
        }
        rules.start = *c.start;
        rules.week = c.week;
        rules.length = length;
    }
    // rules already includes the new start from this change, so menuFrom or numbering may be set
    // together with the first start. Otherwise dayProblem(QDate()) returns the "not set" message.
    if ((c.menuFrom || c.numbering) && !rules.isSet()) {
        dialogue.message(rules.dayProblem(QDate()));
        return false;
    }
    // Checked against the new length and week when they are part of this change.
    if (c.numbering == CalendarRules::Numbering::Weekdays && !rules.isWholeWeeks()) {
        dialogue.message(QStringLiteral("По дням недели можно нумеровать только цикл из целых недель: %1 дн. — не "
                                        "кратно неделе в %2 дн. Календарь питания не записан.")
                             .arg(rules.length)
                             .arg(rules.week));
        return false;
    }
    GeneralBase general(m_session);
    Database &db = general.db();
    Transaction t(db, QStringLiteral("Календарь питания"));
    makeTable(db);
    // Each single-row kind is replaced by deleting every row of that kind and inserting one, which
    // keeps at most one row per kind.
    const QString remove = QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ") + sqlName(kEntry) +
                           QStringLiteral(" = ?1");
    const QString insert = QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kEntry) +
                           QStringLiteral(", ") + sqlName(kFrom) + QStringLiteral(") VALUES (?1, ?2)");
    if (c.start) {
        db.exec(remove, {kStartEntry});
        db.exec(
            QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kEntry) + QStringLiteral(", ") +
                sqlName(kFrom) + QStringLiteral(", ") + sqlName(kWeek) + QStringLiteral(", ") + sqlName(kLength) +
                QStringLiteral(") VALUES (?1, ?2, ?3, ?4)"),
            {kStartEntry, Paths::dateText(rules.start), QString::number(rules.week), QString::number(rules.length)});
    }
    if (c.menuFrom) {
        db.exec(remove, {kMenuFromEntry});
        // An invalid menuFrom only clears the row, so menuStart() falls back to the first day.
        if (c.menuFrom->isValid())
            db.exec(insert, {kMenuFromEntry, Paths::dateText(*c.menuFrom)});
    }
    if (c.numbering) {
        db.exec(remove, {kNumberingEntry});
        db.exec(insert,
                {kNumberingEntry, *c.numbering == CalendarRules::Numbering::Weekdays ? kWeekdays : kContinuous});
    }
    t.commit();
    return true;
}

// Adds a holiday range or, with remove, deletes a recorded one. Both use one transaction.
bool MealCalendar::holiday(const QDate &from, const QDate &to, bool remove)
{
    const QString fromText = Paths::dateText(from);
    const QString toText = Paths::dateText(to);
    if (!from.isValid() || !to.isValid() || from > to) {
        m_session.dialogue().message(
            QStringLiteral("Начало каникул %1 позже их конца %2: ничего не записано.").arg(fromText, toText));
        return false;
    }
    const CalendarRules rules = read();
    if (!remove) {
        // Overlapping ranges would make the list say two things of one day.
        for (const CalendarRules::Range &r : rules.holidays)
            if (r.from <= to && from <= r.to && !(r.from == from && r.to == to)) {
                m_session.dialogue().message(
                    QStringLiteral("Каникулы с %1 по %2 пересекаются с записанными с %3 по %4: ничего не записано. "
                                   "Удалите те или укажите даты, которые их не задевают.")
                        .arg(fromText, toText, Paths::dateText(r.from), Paths::dateText(r.to)));
                return false;
            }
    }
    // Only a range recorded with exactly these dates can be removed; a range lying inside one is
    // not split.
    if (remove) {
        const bool known = std::any_of(rules.holidays.begin(), rules.holidays.end(),
                                       [&](const CalendarRules::Range &r) { return r.from == from && r.to == to; });
        if (!known) {
            m_session.dialogue().message(
                QStringLiteral("Каникул с %1 по %2 нет в календаре питания.").arg(fromText, toText));
            return false;
        }
    }
    GeneralBase general(m_session);
    Database &db = general.db();
    Transaction t(db, remove ? QStringLiteral("Каникулы удалены") : QStringLiteral("Каникулы"));
    makeTable(db);
    const QString where = QStringLiteral(" WHERE ") + sqlName(kEntry) + QStringLiteral(" = ?1 AND ") + sqlName(kFrom) +
                          QStringLiteral(" = ?2 AND ") + sqlName(kTo) + QStringLiteral(" = ?3");
    // Deleting before inserting leaves a single row when an existing range is added again.
    db.exec(QStringLiteral("DELETE FROM ") + table() + where, {kHolidayEntry, fromText, toText});
    if (!remove)
        db.exec(QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kEntry) +
                    QStringLiteral(", ") + sqlName(kFrom) + QStringLiteral(", ") + sqlName(kTo) +
                    QStringLiteral(") VALUES (?1, ?2, ?3)"),
                {kHolidayEntry, fromText, toText});
    t.commit();
    return true;
}

// Returns the first problem found: calendar not set, no saved days, numbers missing among the
// saved ones, then numbers missing past the last saved one. An empty string means none.
QString MealCalendar::cycleProblem()
{
    const CalendarRules rules = read();
    if (!rules.isSet())
        return rules.dayProblem(QDate());
    const QList<int> kept = keptDays();
    if (kept.isEmpty())
        return QStringLiteral("Дней цикла не сохранено: сохраните их («Сохранить как день цикла» в меню дня).");
    QList<int> gaps;
    QList<int> beyond;
    const int largest = kept.isEmpty() ? 0 : kept.last();
    // Example: length 10 with saved days {1, 2, 4, 5} gives gaps {3} and beyond {6…10}, and gaps
    // are reported first. Saved numbers above the length are not checked.
    for (int n = 1; n <= rules.length; ++n)
        if (!kept.contains(n))
            (n < largest ? gaps : beyond) << n;
    if (!gaps.isEmpty())
        return QStringLiteral("В цикле пропущены дни: %1. Сохраните их как дни цикла.").arg(listed(gaps));
    if (!beyond.isEmpty())
        return QStringLiteral("Цикл календаря питания — %1 дн., а дней цикла сохранено %2: нет дней %3. Сохраните "
                              "их или укажите длину цикла %2.")
            .arg(rules.length)
            .arg(largest)
            .arg(listed(beyond));
    return QString();
}
