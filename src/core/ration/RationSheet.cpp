#include "core/ration/RationSheet.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/calc/KindRequisition.h"
#include "core/nutrition/KindMeals.h"
#include "core/ration/ChildrenFed.h"
#include "core/ration/FoodSets.h"
#include "core/ration/ProductGroups.h"
#include "core/ration/ProductUnit.h"
#include "core/ration/RationSettings.h"
#include "core/store/NumberText.h"
#include "core/store/RealFolders.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>

using namespace NutritionNorms;

namespace {

constexpr int kLongestPeriod = 366;

// What a child of the age group got on one day: per group (its index) and per
// product with no group (its name), with the meals served.
struct DayIntake
{
    QHash<int, double> groups;
    QMap<QString, double> ungrouped;
    QSet<QString> ungroupedInPieces;
    QList<Meal> meals;
    QSet<QString> notCounted;
    QMap<int, QSet<QString>> groupsFromNames; // group → products it was suggested for
    QStringList withoutPortions;              // meals with dishes chosen and no portions
    QSet<QString> kindsNotMeals;              // kinds with dishes chosen that are no meal
    bool kindForAge = false;                  // some kind of the day is a meal for the age group
};

// The quantities served at one meal, before they are shared among the
// children of every kind that served it.
struct MealTotal
{
    QHash<int, double> groups;
    QMap<QString, double> ungrouped;
    int children = 0;
};

double roundedTo(double value, int decimals)
{
    return NumberText::toDouble(NumberText::roundText(NumberText::fromDouble(value), decimals));
}

class DayReader
{
public:
    DayReader(Database &db, const QHash<QString, std::optional<int>> &generalGroups, Age age) : m_db(db), m_age(age)
    {
        QHash<QString, QString> units;
        for (const QStringList &row : m_db.query(QStringLiteral("SELECT \"id\", \"Единицы измерения\" FROM ") +
                                                 sqlName(TableNames::kRequisitionTable))
                                          .rows)
            units.insert(row.value(0), row.value(1));
        // A group stored in the general base is what the user said, even for
        // a day made before; else the day base's own, stored or suggested.
        for (const ProductGroups::Product &p : ProductGroups(db).all()) {
            const auto stored = generalGroups.constFind(p.name);
            if (stored != generalGroups.constEnd())
                m_products.append({p.id, p.name, *stored, false, units.value(p.id)});
            else
                m_products.append({p.id, p.name, p.group, p.fromName, units.value(p.id)});
        }
    }

    // A kind counts when its meal is for the age group and a dish of it is
    // chosen; its quantities come from the chosen dishes, not from what the
    // requisition page stored when it was last shown.
    DayIntake read()
    {
        DayIntake day;
        QMap<Meal, MealTotal> meals;
        const QueryResult kinds = m_db.query(QStringLiteral("SELECT \"id\", \"Вид меню\" FROM ") +
                                             sqlName(TableNames::kKindsTable) + QStringLiteral(" ORDER BY \"id\""));
        for (const QStringList &kind : kinds.rows) {
            const KindMeals::Setting setting = KindMeals::of(m_db, kind.value(0), kind.value(1));
            ChildrenFed children(m_db);
            if (setting.meal == Meal::NotChecked) {
                if (children.anyChosen(kind.value(1)))
                    day.kindsNotMeals.insert(QStringLiteral("«%1»").arg(kind.value(1)));
                continue;
            }
            if (setting.age != m_age)
                continue;
            day.kindForAge = true;
            if (!children.anyChosen(kind.value(1)))
                continue;
            // Dishes chosen without portions give no quantities, whatever
            // count of children is typed: the meal cannot be judged.
            if (children.fromPortions(kind.value(1)) <= 0) {
                day.withoutPortions << QStringLiteral("«%1» (%2)")
                                           .arg(kind.value(1),
                                                QString::fromUtf8(NutritionNorms::share(setting.meal).text));
                continue;
            }
            const int count = children.of(kind.value(0), kind.value(1));
            MealTotal &total = meals[setting.meal];
            total.children += count;
            add(KindRequisition::fromChosenDishes(m_db, kind.value(1)), total, day);
        }
        for (auto m = meals.cbegin(); m != meals.cend(); ++m) {
            day.meals.append(m.key());
            for (auto g = m->groups.cbegin(); g != m->groups.cend(); ++g)
                day.groups[g.key()] += g.value() / m->children;
            for (auto p = m->ungrouped.cbegin(); p != m->ungrouped.cend(); ++p)
                day.ungrouped[p.key()] += p.value() / m->children;
        }
        return day;
    }

private:
    struct Product
    {
        QString id;
        QString name;
        std::optional<int> group;
        bool fromName; // the group only suggested by the name
        QString unit;
    };

    // Quantities are kept in the product's own unit; the sheet counts grams
    // or millilitres, and pieces for the groups counted so. A unit it cannot
    // turn into the group's measure is left out and named.
    void add(const KindRequisition::Quantities &quantity, MealTotal &total, DayIntake &day)
    {
        for (const Product &p : m_products) {
            const double q = quantity.value(p.id);
            if (q == 0)
                continue;
            const std::optional<ProductUnit::Measure> measure = ProductUnit::of(p.unit);
            const bool fits = measure && (!p.group || measure->pieces == FoodSets::set(*p.group).pieces);
            if (!fits) {
                const QString unit = p.unit.trimmed();
                day.notCounted.insert(p.name + QStringLiteral(" (") +
                                      (unit.isEmpty() ? QStringLiteral("единица не указана") : unit) +
                                      QLatin1Char(')'));
                continue;
            }
            if (!p.group) {
                total.ungrouped[p.name] += q * measure->factor;
                if (measure->pieces)
                    day.ungroupedInPieces.insert(p.name);
            } else {
                total.groups[*p.group] += q * measure->factor;
                if (p.fromName)
                    day.groupsFromNames[*p.group].insert(QStringLiteral("«%1»").arg(p.name));
            }
        }
    }

    Database &m_db;
    Age m_age;
    QList<Product> m_products;
};

// The day's base: the session's own connection when it is the open one.
DayIntake readDay(Session &session, const QString &dateText, const QHash<QString, std::optional<int>> &generalGroups,
                  Age age)
{
    if (session.state().dayDate == dateText)
        return DayReader(session.db(), generalGroups, age).read();
    // A day whose folder is a link is not opened, as everywhere else.
    RealFolders::check(session.paths().startFolder(), session.paths().dayFolder(dateText));
    // Whatever fails in a day's base (empty, damaged, locked), the user learns which day it is.
    try {
        Database db;
        db.setBusyNotice(session.busyNotice());
        db.open(session.paths().dayBase(dateText));
        if (!db.tableExists(TableNames::kKindsTable))
            throw StoreError(QStringLiteral("в базе нет видов меню (файл пуст или повреждён)"));
        return DayReader(db, generalGroups, age).read();
    } catch (const StoreError &e) {
        throw StoreError(QStringLiteral("Меню дня %1 не прочитано: %2\nВосстановите или создайте заново меню этого "
                                        "дня либо выберите период без него.")
                             .arg(dateText, e.message()));
    }
}

RationRow makeRow(const RationSheet &sheet, const QString &name, std::optional<int> group, bool pieces,
                  const QList<double> &days, double norm)
{
    RationRow row;
    row.name = name;
    row.group = group;
    row.pieces = pieces;
    row.days = days;
    row.allowance = sheet.allowancePercent;
    if (group)
        row.condition = FoodSets::condition(*group);
    for (const double d : days)
        row.average += d;
    row.average /= days.size();
    row.norm = norm;
    if (row.hasNorm() && norm > 0)
        row.deviation = roundedTo((row.average - norm) / norm * 100, 1);
    return row;
}

void addRows(RationSheet &sheet, const QList<DayIntake> &intakes)
{
    for (int g = 0; g < FoodSets::count(); ++g) {
        QList<double> days;
        for (const DayIntake &day : intakes)
            days.append(day.groups.value(g));
        sheet.rows.append(makeRow(sheet, FoodSets::text(g), g, FoodSets::set(g).pieces, days,
                                  FoodSets::norm(g, sheet.age) * sheet.dayShare));
    }
    QMap<QString, bool> ungrouped; // name → counted in pieces
    for (const DayIntake &day : intakes)
        for (auto p = day.ungrouped.cbegin(); p != day.ungrouped.cend(); ++p)
            ungrouped[p.key()] = ungrouped.value(p.key()) || day.ungroupedInPieces.contains(p.key());
    for (auto p = ungrouped.cbegin(); p != ungrouped.cend(); ++p) {
        QList<double> days;
        for (const DayIntake &day : intakes)
            days.append(day.ungrouped.value(p.key()));
        sheet.rows.append(makeRow(sheet, p.key() + QStringLiteral(" (") + FoodSets::noGroupText() + QLatin1Char(')'),
                                  std::nullopt, p.value(), days, 0));
    }
}

QStringList sortedList(const QSet<QString> &set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

struct PeriodRead
{
    QList<DayIntake> intakes; // the days on the sheet
    bool anyMenu = false;     // some day of the period has a day menu
    bool kindForAge = false;  // some day menu has a kind for the age group
};

// Reads every day menu of the period; the days serving the age group go on
// the sheet with the meals they serve.
PeriodRead readPeriod(Session &session, RationSheet &sheet, const QHash<QString, std::optional<int>> &generalGroups)
{
    PeriodRead read;
    QSet<QString> notCounted;
    QSet<QString> kindsNotMeals;
    QMap<int, QSet<QString>> fromNames;
    for (QDate d = sheet.from; d <= sheet.to; d = d.addDays(1)) {
        const QString dateText = Paths::dateText(d);
        if (!session.paths().dayBaseExists(dateText))
            continue;
        read.anyMenu = true;
        const DayIntake day = readDay(session, dateText, generalGroups, sheet.age);
        read.kindForAge = read.kindForAge || day.kindForAge;
        // Left out like a day without a menu: an average over it would be wrong.
        if (!day.withoutPortions.isEmpty()) {
            sheet.daysWithoutPortions << dateText + QStringLiteral(": ") +
                                             day.withoutPortions.join(QStringLiteral(", "));
            continue;
        }
        if (day.meals.isEmpty())
            continue;
        sheet.days.append(d);
        read.intakes.append(day);
        notCounted.unite(day.notCounted);
        kindsNotMeals.unite(day.kindsNotMeals);
        for (auto g = day.groupsFromNames.cbegin(); g != day.groupsFromNames.cend(); ++g)
            fromNames[g.key()].unite(g.value());
        for (const Meal meal : day.meals)
            if (!sheet.meals.contains(meal))
                sheet.meals.append(meal);
    }
    sheet.notCounted = sortedList(notCounted);
    sheet.kindsNotMeals = sortedList(kindsNotMeals);
    for (auto g = fromNames.cbegin(); g != fromNames.cend(); ++g)
        sheet.groupsFromNames.insert(g.key(), sortedList(g.value()));
    return read;
}

} // namespace

bool RationRow::hasNorm() const
{
    return group && FoodSets::hasNorm(*group);
}

bool RationRow::flagged() const
{
    return hasNorm() && std::abs(deviation) > allowance;
}

QString RationSheet::mealsText() const
{
    QStringList texts;
    for (const Meal meal : meals)
        texts << QString::fromUtf8(NutritionNorms::share(meal).text);
    return texts.join(QStringLiteral(", "));
}

QString RationSheet::mealSharesText() const
{
    QStringList texts;
    for (int m = 0; m < meals.size(); ++m)
        texts << QString::fromUtf8(NutritionNorms::share(meals[m]).text) + QLatin1Char(' ') +
                     figure(mealPercents.value(m), false) + QStringLiteral(" %");
    return texts.join(QStringLiteral(", "));
}

QString RationSheet::ageText() const
{
    return QString::fromUtf8(NutritionNorms::need(age).text);
}

QString RationSheet::figure(double value, bool pieces)
{
    return NumberText::roundText(NumberText::fromDouble(value), pieces ? 2 : 1);
}

QString RationSheet::normNotFoundText()
{
    return QStringLiteral("нет данных");
}

QStringList RationSheet::notes() const
{
    QStringList lines;
    if (!notCounted.isEmpty())
        lines << QStringLiteral("Не учтены в ведомости — единица измерения не кг, г, л, мл или шт "
                                "(или не подходит к группе): %1.")
                     .arg(notCounted.join(QStringLiteral(", ")));
    if (!groupsFromNames.isEmpty()) {
        QStringList groups;
        for (auto g = groupsFromNames.cbegin(); g != groupsFromNames.cend(); ++g)
            groups << FoodSets::text(g.key()) + QStringLiteral(": ") + g.value().join(QStringLiteral(", "));
        lines << QStringLiteral("Группа взята по названию продукта и не подтверждена — %1. Подтвердите или "
                                "измените группу на странице настроек («Группа СанПиН»).")
                     .arg(groups.join(QStringLiteral("; ")));
    }
    if (!daysWithoutPortions.isEmpty())
        lines << QStringLiteral("Не учтены дни, где у выбранных блюд не указаны порции: %1. Укажите порции "
                                "на странице «База блюд» и составьте ведомость заново.")
                     .arg(daysWithoutPortions.join(QStringLiteral("; ")));
    if (!kindsNotMeals.isEmpty())
        lines << QStringLiteral("Не учтены виды меню, не отмеченные как приём пищи: %1. Укажите их приём пищи "
                                "на странице настроек (группа «Нормы питания»).")
                     .arg(kindsNotMeals.join(QStringLiteral(", ")));
    return lines;
}

QString RationSheet::deviationText(double deviation)
{
    const QString text = NumberText::roundText(NumberText::fromDouble(deviation), 1);
    return deviation > 0 ? QLatin1Char('+') + text : text;
}

std::optional<RationSheet> RationSheetBuilder::build(const QDate &from, const QDate &to, Age age)
{
    Dialogue &dialogue = m_session.dialogue();
    const QString period = QStringLiteral("с %1 по %2").arg(Paths::dateText(from), Paths::dateText(to));
    if (from > to) {
        dialogue.message(QStringLiteral("Начало периода позже его конца: выберите период заново."));
        return std::nullopt;
    }
    if (from.daysTo(to) >= kLongestPeriod) {
        dialogue.message(
            QStringLiteral("Период длиннее года: выберите период не длиннее %1 дней.").arg(kLongestPeriod));
        return std::nullopt;
    }
    QHash<QString, std::optional<int>> generalGroups;
    RationSettings::Choice choice;
    {
        GeneralBase general(m_session);
        generalGroups = ProductGroups(general.db()).storedByName();
        choice = RationSettings(general.db()).choice();
    }
    RationSheet sheet;
    sheet.from = from;
    sheet.to = to;
    sheet.age = age;
    sheet.allowancePercent = choice.allowancePercent;
    const PeriodRead read = readPeriod(m_session, sheet, generalGroups);
    if (!read.anyMenu) {
        dialogue.message(QStringLiteral("За период %1 нет ни одного меню дня: ведомость не составлена. "
                                        "Выберите период, за который меню дня созданы.")
                             .arg(period));
        return std::nullopt;
    }
    if (read.intakes.isEmpty() && !sheet.daysWithoutPortions.isEmpty()) {
        dialogue.message(QStringLiteral("Ведомость за период %1 не составлена: у выбранных блюд не указаны порции — "
                                        "%2. Укажите порции блюд этих дней на странице «База блюд».")
                             .arg(period, sheet.daysWithoutPortions.join(QStringLiteral("; "))));
        return std::nullopt;
    }
    if (read.intakes.isEmpty() && read.kindForAge) {
        dialogue.message(QStringLiteral("В меню дня за период %1 не выбрано ни одного блюда для возраста «%2»: "
                                        "ведомость не составлена. Выберите блюда дня на странице «База блюд».")
                             .arg(period, sheet.ageText()));
        return std::nullopt;
    }
    if (read.intakes.isEmpty()) {
        dialogue.message(QStringLiteral("В меню дня за период %1 нет приёмов пищи для возраста «%2»: ведомость не "
                                        "составлена. Укажите приём пищи и возраст видов меню на странице настроек "
                                        "(группа «Нормы питания»).")
                             .arg(period, sheet.ageText()));
        return std::nullopt;
    }
    std::sort(sheet.meals.begin(), sheet.meals.end());
    sheet.dayShare = choice.dayShare(sheet.meals);
    for (const Meal meal : sheet.meals)
        sheet.mealPercents << choice.mealPercent(meal);
    addRows(sheet, read.intakes);
    const QStringList notes = sheet.notes();
    if (!notes.isEmpty())
        dialogue.message(notes.join(QLatin1Char('\n')));
    return sheet;
}
