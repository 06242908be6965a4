#pragma once

#include "core/store/GridLoader.h"
#include "core/store/SortClause.h"

#include <QString>
#include <QStringList>
#include <optional>

class Session;

// The settings page's fields and boxes and the sort controls of the canteen
// page: each change is written at once into its Setting row of the open base
// (the general base or the day base open at the moment) and into the
// session's copy of the settings and the working state, which the rest of the
// program reads. A refused value is told through the dialogue and writes
// nothing. The server password goes to the secret store, never into the base
// or a message.
class SettingsEditor
{
public:
    // The seven text fields, by the set_1 row each holds.
    enum class Text { Address = 3, Port = 4, Login = 5, Password = 6, OkudRequisition = 8, OkudCard = 9, Okpo = 10 };
    // The two check boxes, by their set_1 row.
    enum class Flag { UseServer = 2, UseLogo = 7 };
    // The three decimals boxes, by their set_2 row.
    enum class Decimals { Money = 6, OnePortion = 7, Portions = 8 };

    explicit SettingsEditor(Session &session) : m_session(session) {}

    // The field's text. The address is also the publication
    // client's host; the port text must read as a whole number from 0 to
    // 65535 after normalising (empty or unreadable: port 0), else it is
    // refused. Returns whether it was written.
    bool setText(Text field, const QString &text);
    // CheckBoxSet2Change, CheckBoxSet7Change: "1" checked, "0" unchecked.
    bool setFlag(Flag flag, bool on);
    // ComboBDemgiChange, ComboBVes1pChange, ComboBVesNpChange: the selected
    // index, 0 to maxDecimals(); also the working state's moneyDecimals,
    // weightOneDecimals or weightAllDecimals.
    bool setDecimals(Decimals which, int index);
    static int maxDecimals(Decimals which);

    // ComboBSortNaklChange, ComboBSortGramChange: stores the selected item (one
    // of sortItems()). The grammage box stores nothing while the program fills
    // the controls (fillingControls = 1); the requisition box always does. Returns
    // whether it stored: the grid is then reloaded in storedSort() order.
    bool setSortItem(SortGrid grid, const QString &item);
    // RBSortNakl1Change … RBSortGram2Change, on becoming checked: stores "1"
    // or "2"; nothing while fillingControls = 1. Returns whether it stored.
    bool setSortDirection(SortGrid grid, SortDirection direction);

    // The remembered order of a grid, as its sort box and buttons show it.
    GridSort storedSort(SortGrid grid) const;
    // The items of a sort box, in box order.
    static const QStringList &sortItems(SortGrid grid);
    // The direction buttons are enabled unless the item is "Нет".
    static bool directionsEnabled(const QString &item);

    // The port a port text gives: empty or unreadable texts give 0; a number
    // that is not whole or lies outside 0 … 65535 gives nothing.
    static std::optional<int> portFromText(const QString &text);

private:
    bool write(const QString &column, int row, const QString &value,
               const QString &stepName = QStringLiteral("Настройки"));
    bool fail(const QString &text);
    void keepPassword();
    Session &m_session;
};
