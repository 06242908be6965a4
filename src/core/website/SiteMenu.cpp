#include "SiteMenu.h"

#include "Session.h"
#include "menu/MenuStructure.h"
#include "store/NumberText.h"
#include "store/TableNames.h"

namespace {
enum Column { Id, Choice, Name, Price, Portions, Yield, Calories, Section, Recipe, Proteins, Fats, Carbohydrates };
} // namespace

SiteMenu SiteMenu::read(Session &session, const QDate &date)
{
    SiteMenu menu;
    menu.organization = session.state().organizac;
    menu.date = date;
    menu.moneyDecimals = session.state().toch_deng;
    MenuStructure structure(session);
    for (const QString &kind : session.kinds()) {
        // A kind whose section table is missing has nothing to list.
        const std::optional<QStringList> sections = structure.sectionsOf(kind);
        if (!sections)
            continue;
        for (const QString &section : *sections) {
            for (const QStringList &dish : session.tables().SpisBlud(TableNames::dishTable(kind, section))) {
                if (dish.value(Choice) != QLatin1String("1"))
                    continue;
                using NumberText::chislo;
                menu.rows.append({kind, dish.value(Section).trimmed(), dish.value(Recipe).trimmed(), dish.value(Name),
                                  dish.value(Yield).trimmed(),
                                  NumberText::roundText(dish.value(Price), menu.moneyDecimals),
                                  chislo(dish.value(Calories)), chislo(dish.value(Proteins)), chislo(dish.value(Fats)),
                                  chislo(dish.value(Carbohydrates))});
            }
        }
    }
    return menu;
}
