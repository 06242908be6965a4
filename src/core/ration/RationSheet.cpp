#include "RationSheet.h"

#include "ChildrenFed.h"
#include "Dialogue.h"
#include "FoodSets.h"
#include "ProductGroups.h"
#include "ProductUnit.h"
#include "Session.h"
#include "bases/GeneralBase.h"
#include "calc/KindRequisition.h"
#include "nutrition/KindMeals.h"
#include "store/NumberText.h"
#include "store/RealFolders.h"
#include "store/SqlName.h"
#include "store/TableNames.h"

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
    bool kindForAge = false; // some kind of the day is a meal for the age group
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
        for (const QStringList &row :
             m_db.query(QStringLiteral("SELECT \"id\", \"Единицы измерения\" FROM ") + sqlName(TableNames::kNakladnaya))
                 .rows)
            units.insert(row.value(0), row.value(1));
        for (const ProductGroups::Product &p : ProductGroups(db).all())
            m_products.append({p.id, p.name, generalGroups.value(p.name, p.group), units.value(p.id)});
    }

    // A kind counts when its meal is for the age group and a dish of it is
    // chosen; its quantities come from the chosen dishes, not from what the
    // requisition page stored when it was last shown.
    DayIntake read()
    {
        DayIntake day;
        QMap<Meal, MealTotal> meals;
        const QueryResult kinds = m_db.query(QStringLiteral("SELECT \"id\", \"Вид меню\" FROM ") +
                                             sqlName(TableNames::kRazdel) + QStringLiteral(" ORDER BY \"id\""));
        for (const QStringList &kind : kinds.rows) {
            const KindMeals::Setting setting = KindMeals::of(m_db, kind.value(0), kind.value(1));
            if (setting.meal == Meal::NotChecked || setting.age != m_age)
                continue;
            day.kindForAge = true;
            ChildrenFed children(m_db);
            if (!children.anyChosen(kind.value(1)))
                continue;
            const int count = children.of(kind.value(0), kind.value(1));
            if (count <= 0)
                continue;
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
    RealFolders::check(session.paths().adr(), session.paths().dayFolder(dateText));
    Database db;
    db.setBusyNotice(session.busyNotice());
    db.open(session.paths().dayBase(dateText));
    return DayReader(db, generalGroups, age).read();
}

RationRow makeRow(const QString &name, std::optional<int> group, bool pieces, const QList<double> &days, double norm)
{
    RationRow row{name, group, pieces, days};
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
        sheet.rows.append(makeRow(FoodSets::text(g), g, FoodSets::set(g).pieces, days,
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
        sheet.rows.append(makeRow(p.key() + QStringLiteral(" (") + FoodSets::noGroupText() + QLatin1Char(')'),
                                  std::nullopt, p.value(), days, 0));
    }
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
    for (QDate d = sheet.from; d <= sheet.to; d = d.addDays(1)) {
        const QString dateText = Paths::dateText(d);
        if (!session.paths().dayBaseExists(dateText))
            continue;
        read.anyMenu = true;
        const DayIntake day = readDay(session, dateText, generalGroups, sheet.age);
        read.kindForAge = read.kindForAge || day.kindForAge;
        if (day.meals.isEmpty())
            continue;
        sheet.days.append(d);
        read.intakes.append(day);
        notCounted.unite(day.notCounted);
        for (const Meal meal : day.meals)
            if (!sheet.meals.contains(meal))
                sheet.meals.append(meal);
    }
    sheet.notCounted = QStringList(notCounted.cbegin(), notCounted.cend());
    sheet.notCounted.sort();
    return read;
}

} // namespace

bool RationRow::hasNorm() const
{
    return group && FoodSets::hasNorm(*group);
}

bool RationRow::flagged() const
{
    return hasNorm() && std::abs(deviation) > FoodSets::kAllowancePercent;
}

QString RationSheet::mealsText() const
{
    QStringList texts;
    for (const Meal meal : meals)
        texts << QString::fromUtf8(NutritionNorms::share(meal).text);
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
    {
        GeneralBase general(m_session);
        generalGroups = ProductGroups(general.db()).storedByName();
    }
    RationSheet sheet;
    sheet.from = from;
    sheet.to = to;
    sheet.age = age;
    const PeriodRead read = readPeriod(m_session, sheet, generalGroups);
    if (!read.anyMenu) {
        dialogue.message(QStringLiteral("За период %1 нет ни одного меню дня: ведомость не составлена. "
                                        "Выберите период, за который меню дня созданы.")
                             .arg(period));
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
    sheet.dayShare = FoodSets::dayShare(sheet.meals);
    addRows(sheet, read.intakes);
    if (!sheet.notCounted.isEmpty())
        dialogue.message(QStringLiteral("Не учтены в ведомости — единица измерения не кг, г, л, мл или шт "
                                        "(или не подходит к группе): %1.")
                             .arg(sheet.notCounted.join(QStringLiteral(", "))));
    return sheet;
}
