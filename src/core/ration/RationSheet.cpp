#include "RationSheet.h"

#include "ChildrenFed.h"
#include "Dialogue.h"
#include "FoodSets.h"
#include "ProductGroups.h"
#include "Session.h"
#include "nutrition/KindMeals.h"
#include "store/GeneralBase.h"
#include "store/NumberText.h"
#include "store/RealFolders.h"
#include "store/SqlName.h"
#include "store/TableNames.h"

#include <QHash>
#include <QMap>
#include <cmath>

using namespace NutritionNorms;

namespace {

constexpr int kLongestPeriod = 366;

// What a child of the age group got on one day: per group (its index) and per
// product with no group (its name).
struct DayIntake
{
    QHash<int, double> groups;
    QMap<QString, double> ungrouped;
    QList<Meal> meals;
};

// The requested quantities of one meal, before they are shared among the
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
        for (const ProductGroups::Product &p : ProductGroups(db).all())
            m_products.append({p.id, p.name, generalGroups.value(p.name, p.group)});
    }

    // Nothing when no kind of the day is a meal for the age group.
    std::optional<DayIntake> read()
    {
        QMap<Meal, MealTotal> meals;
        const QStringList columns = m_db.columns(TableNames::kNakladnaya);
        const QueryResult kinds = m_db.query(QStringLiteral("SELECT \"id\", \"Вид меню\" FROM ") +
                                             sqlName(TableNames::kRazdel) + QStringLiteral(" ORDER BY \"id\""));
        for (const QStringList &kind : kinds.rows) {
            const KindMeals::Setting setting = KindMeals::of(m_db, kind.value(0), kind.value(1));
            const QString requested = TableNames::kindColumn(QStringLiteral("Затребовано"), kind.value(0));
            if (setting.meal == Meal::NotChecked || setting.age != m_age || !columns.contains(requested))
                continue;
            const int children = ChildrenFed(m_db).of(kind.value(0), kind.value(1));
            if (children <= 0)
                continue;
            MealTotal &total = meals[setting.meal];
            total.children += children;
            addRequested(requested, total);
        }
        if (meals.isEmpty())
            return std::nullopt;
        DayIntake day;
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
    };

    // The requisition keeps kilograms or litres; a child's share is told in
    // grams, eggs in pieces as the requisition keeps them.
    void addRequested(const QString &column, MealTotal &total)
    {
        const QueryResult rows = m_db.query(QStringLiteral("SELECT \"id\", ") + sqlName(column) +
                                            QStringLiteral(" FROM ") + sqlName(TableNames::kNakladnaya));
        QHash<QString, double> quantity;
        for (const QStringList &row : rows.rows)
            quantity.insert(row.value(0), NumberText::toDouble(row.value(1)));
        for (const Product &p : m_products) {
            const double q = quantity.value(p.id);
            if (q == 0)
                continue;
            if (!p.group)
                total.ungrouped[p.name] += q * 1000;
            else
                total.groups[*p.group] += FoodSets::kFoodSets[*p.group].pieces ? q : q * 1000;
        }
    }

    Database &m_db;
    Age m_age;
    QList<Product> m_products;
};

// The day's base: the session's own connection when it is the open one.
std::optional<DayIntake> readDay(Session &session, const QString &dateText,
                                 const QHash<QString, std::optional<int>> &generalGroups, Age age)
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

RationRow makeRow(const QString &name, std::optional<int> group, const QList<double> &days, double norm)
{
    RationRow row{name, group, days};
    for (const double d : days)
        row.average += d;
    row.average /= days.size();
    row.norm = norm;
    if (group && norm > 0)
        row.deviation = roundedTo((row.average - norm) / norm * 100, 1);
    return row;
}

void addRows(RationSheet &sheet, const QList<DayIntake> &intakes)
{
    for (int g = 0; g < FoodSets::kCount; ++g) {
        QList<double> days;
        for (const DayIntake &day : intakes)
            days.append(day.groups.value(g));
        sheet.rows.append(makeRow(FoodSets::text(g), g, days, FoodSets::norm(g, sheet.age) * sheet.dayShare));
    }
    QMap<QString, bool> ungrouped;
    for (const DayIntake &day : intakes)
        for (auto p = day.ungrouped.cbegin(); p != day.ungrouped.cend(); ++p)
            ungrouped.insert(p.key(), true);
    for (auto p = ungrouped.cbegin(); p != ungrouped.cend(); ++p) {
        QList<double> days;
        for (const DayIntake &day : intakes)
            days.append(day.ungrouped.value(p.key()));
        sheet.rows.append(makeRow(p.key() + QStringLiteral(" (") + FoodSets::noGroupText() + QLatin1Char(')'),
                                  std::nullopt, days, 0));
    }
}

} // namespace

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
    QList<DayIntake> intakes;
    bool anyMenu = false;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QString dateText = Paths::dateText(d);
        if (!m_session.paths().dayBaseExists(dateText))
            continue;
        anyMenu = true;
        if (std::optional<DayIntake> day = readDay(m_session, dateText, generalGroups, age)) {
            sheet.days.append(d);
            intakes.append(*day);
            for (const Meal meal : day->meals)
                if (!sheet.meals.contains(meal))
                    sheet.meals.append(meal);
        }
    }
    if (!anyMenu) {
        dialogue.message(QStringLiteral("За период %1 нет ни одного меню дня: ведомость не составлена. "
                                        "Выберите период, за который меню дня созданы.")
                             .arg(period));
        return std::nullopt;
    }
    if (intakes.isEmpty()) {
        dialogue.message(QStringLiteral("В меню дня за период %1 нет приёмов пищи для возраста «%2»: ведомость не "
                                        "составлена. Укажите приём пищи и возраст видов меню на странице настроек "
                                        "(группа «Нормы питания»).")
                             .arg(period, sheet.ageText()));
        return std::nullopt;
    }
    std::sort(sheet.meals.begin(), sheet.meals.end());
    sheet.dayShare = FoodSets::dayShare(sheet.meals);
    addRows(sheet, intakes);
    return sheet;
}
