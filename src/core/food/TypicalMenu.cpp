/*
 * Builds the two typical menus, one per age group, from the cycle days of the open base. read
 * first fills both menus with the same header: the organization, the approver taken from the first
 * kind's signatures, the approval date, the week length and the money decimals. It then walks
 * cycle days 1 to length, sends each entry to the menu of its kind's age, looks up the dish card
 * through Cards and groups the resulting rows by meal. Every day is appended to both menus, meals
 * in templateMeals order.
 */
#include "core/food/TypicalMenu.h"

#include "core/Session.h"
#include "core/cycle/CycleDays.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/settings/Signatures.h"
#include "core/store/TableNames.h"
#include "core/website/SiteLabels.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {
using NutritionNorms::Age;
using NutritionNorms::Meal;

// Index of the dish name within a row as dishRows returns it; Cards matches entry.dish against
// this cell.
enum Column { Name = 2 };
// One-based field numbers in a signatures row; read subtracts one, so the position is heads[3] and
// the name heads[4].
enum Field { HeadPosition = 4, HeadName = 5 };

// The dish cards of the open base, read once per dish table.
class Cards
{
public:
    explicit Cards(Session &session) : m_session(session) {}

    // Returns the first row whose name equals the entry's dish, so with duplicate names the
    // earliest row wins; null when the kind does not list the section or no row matches.
    const QStringList *find(const CycleDays::Entry &entry)
    {
        // Checking the kind's sections first means a section the kind no longer lists is never
        // looked up as a table.
        if (!m_session.sections(entry.kind).contains(entry.section))
            return nullptr;
        const QString table = TableNames::dishTable(entry.kind, entry.section);
        // Each dish table is read once per Cards object; later entries from the same section
        // search the cached rows.
        if (!m_tables.contains(table))
            m_tables.insert(table, m_session.tables().dishRows(TableName{table}));
        const QList<QStringList> &dishes = m_tables[table];
        const auto found = std::find_if(dishes.begin(), dishes.end(),
                                        [&entry](const QStringList &d) { return d.value(Name) == entry.dish; });
        return found == dishes.end() ? nullptr : &*found;
    }

private:
    Session &m_session;
    QHash<QString, QList<QStringList>> m_tables;
};
} // namespace

// False when there are no days, or when every day has an empty meal list.
bool TypicalMenu::hasDishes() const
{
    return std::any_of(days.begin(), days.end(), [](const Day &d) { return !d.meals.isEmpty(); });
}

QString TypicalMenu::fileName(int year) const
{
    // For example, year 2024 gives "tm2024-" followed by ageSuffix(age) and ".xlsx".
    return QStringLiteral("tm%1-%2.xlsx").arg(year).arg(ageSuffix(age));
}

QString TypicalMenu::ageText() const
{
    // Any age other than From12 is shown as the 7–11 group.
    return age == Age::From12 ? QStringLiteral("12 лет и старше") : QStringLiteral("7-11 лет");
}

QList<TypicalMenu> TypicalMenu::read(Session &session, int length, int week, const QDate &approved)
{
    // Index 0 keeps the struct's default age and index 1 is From12; the routing below picks the
    // menu by the same test.
    QList<TypicalMenu> menus(2);
    menus[1].age = Age::From12;
    Signatures signatures(session);
    const QStringList kinds = session.kinds();
    // With no kinds, or when no signatures are read, heads is empty and value() leaves the
    // position and the person empty.
    const QStringList heads = kinds.isEmpty() ? QStringList() : signatures.read(kinds.first()).value_or(QStringList());
    for (TypicalMenu &menu : menus) {
        menu.organization = session.state().organizationName;
        menu.position = heads.value(HeadPosition - 1).trimmed();
        menu.person = heads.value(HeadName - 1).trimmed();
        menu.approved = approved;
        menu.week = week;
        menu.moneyDecimals = session.state().moneyDecimals;
    }
    MenuStructure structure(session);
    KindMeals kindMeals(session);
    SiteLabels labels(session);
    Cards cards(session);
    CycleDays cycle(session);
    // A length of zero or less gives two menus with no days.
    for (int number = 1; number <= length; ++number) {
        QMap<Meal, QList<SiteMenuRow>> byMeal[2];
        for (const CycleDays::Entry &entry : cycle.entries(number)) {
            // Entries with no dish, or whose kind is not in the session's kinds, are skipped
            // without a note.
            if (entry.dish.isEmpty() || !kinds.contains(entry.kind))
                continue;
            const KindMeals::Setting setting = kindMeals.of(structure.kindId(entry.kind), entry.kind);
            // Kinds set to NotChecked are dropped entirely, not even listed as not found.
            if (setting.meal == Meal::NotChecked)
                continue;
            TypicalMenu &menu = menus[setting.age == Age::From12 ? 1 : 0];
            const QStringList *card = cards.find(entry);
            if (!card) {
                // Dishes without a card go to that age group's notes as "kind / section / dish".
                addOnce(menu.notes.notFound,
                        entry.kind + QStringLiteral(" / ") + entry.section + QStringLiteral(" / ") + entry.dish);
                continue;
            }
            byMeal[setting.age == Age::From12 ? 1 : 0][setting.meal].append(
                siteMenuRow(*card, menu.moneyDecimals, labels, menu.notes));
        }
        for (int group = 0; group < 2; ++group) {
            Day day{number, {}};
            // Meals are ordered by templateMeals; a meal that templateMeals does not list never
            // reaches the day.
            for (const TemplateMeal &m : templateMeals())
                if (byMeal[group].contains(m.meal))
                    day.meals.append({QString::fromUtf8(m.name), byMeal[group].value(m.meal)});
            // Days with no meals are still appended, so both menus keep day numbers 1 to length in
            // step.
            menus[group].days.append(day);
        }
    }
    return menus;
}
