#pragma once

#include "core/calc/Calculations.h"

#include <QString>
#include <QStringList>

class Session;

// The fields of a dish card that the user types into.
enum class CardField { Calories, Portions, Yield, SectionLabel, RecipeNumber, Proteins, Fats, Carbohydrates };

// Dishes of a section: the dish table rows and their two grammage columns.
class DishBase
{
public:
    explicit DishBase(Session &session) : m_session(session) {}

    static constexpr int kMaxDishes = 120;

    // Adds a dish to section `section` of kind `r` with the new-dish values and its
    // two grammage columns at "0"; returns its id, or empty (with the reason
    // told through the dialogue) when refused. One transaction.
    QString addDish(const QString &kind, const QString &section, const QString &name);
    // Whether one more dish fits; tells the user when it does not.
    bool canAddDish(const QString &kind, const QString &section);
    // Renames dish `id`; refuses an empty name or one already in the section
    // (its own name in any letter case included).
    bool renameDish(const QString &kind, const QString &section, const QString &id, const QString &name);
    // Asks, then deletes dish `id` (`name` in the question) with its two
    // grammage columns in one transaction; a chosen dish's weights leave the
    // section's product totals too. False when not deleted.
    bool deleteDish(const QString &kind, const QString &section, const QString &id, const QString &name);
    // The dish's two grammage columns, every row "0".
    void addDishColumns(const QString &kind, const QString &section, const QString &dishId);

    // Stores a card field of dish `id` as typed and returns the stored text:
    // numbers through normalized (portions as a whole number), an empty free text as " ".
    QString storeCardField(const QString &kind, const QString &section, const QString &id, CardField field,
                           const QString &text);
    // Stores the portions of dish `id`, then its weights of all portions and,
    // when it is chosen, the section's product totals. One transaction.
    struct PortionsResult
    {
        QString stored;
        bool chosen = false;
        TextsById weights;  // the dish's weights of all portions by product id
        GramFigures totals; // the section totals (chosen dishes only)
    };
    PortionsResult storePortions(const QString &kind, const QString &section, const QString &id, const QString &text);

    static QString columnOf(CardField field);
    static QString storedValue(CardField field, const QString &text);
    // Calories, portions and the nutrients hold numbers; the rest free text.
    static bool isNumberField(CardField field);

    // Names ordered by their 16-bit character codes (capitals first, Ё before
    // А, ё after я), as the alphabetical dish box lists them.
    static QStringList alphabetical(QStringList names);
    // Whether a name holds the search text in any letter case; an empty text matches nothing.
    static bool matchesSearch(const QString &name, const QString &text);

private:
    QString dishTable(const QString &kind, const QString &section) const;
    Session &m_session;
};
