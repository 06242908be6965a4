/*
 * Changes the open base's settings for the user. Each setter first checks the value, then writes
 * the Setting row through runUserCommand under a named step. Only after that write succeeds does
 * it copy the value into the session's BaseSettings, and for decimals also into WorkingState. Text
 * and Flag values are cast directly to set_1 row numbers, and Decimals values to set_2 rows, so
 * the enum values must equal the rows. Password edits never reach the base: the row is written
 * empty and the text goes to ServerPassword. Refusals are shown through the dialogue and return
 * false.
 */
#include "core/settings/SettingsEditor.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/UserCommand.h"
#include "core/settings/BaseSettings.h"
#include "core/store/NumberText.h"

#include <cmath>

namespace {

const QString kSet1 = QStringLiteral("set_1");
const QString kSet2 = QStringLiteral("set_2");
const QString kNone = QStringLiteral("Нет");

// The sort item rows in set_2 are 1 for the requisition grid and 3 for the other grid. Each
// direction sits in the following row, 2 or 4.
int itemRow(SortGrid grid)
{
    return grid == SortGrid::Requisition ? 1 : 3;
}

int directionRow(SortGrid grid)
{
    return grid == SortGrid::Requisition ? 2 : 4;
}

} // namespace

bool SettingsEditor::fail(const QString &text)
{
    m_session.dialogue().message(text);
    return false;
}

namespace {
// The history's name of a typed setting: the field's name and what it now
// holds; a password's text is never shown.
QString textStepName(SettingsEditor::Text field, const QString &text)
{
    using T = SettingsEditor::Text;
    // Any field not matched earlier is named ОКПО.
    const QString name = field == T::Address           ? QStringLiteral("Адрес сервера")
                         : field == T::Port            ? QStringLiteral("Порт сервера")
                         : field == T::Login           ? QStringLiteral("Логин на сервере")
                         : field == T::Password        ? QStringLiteral("Пароль на сервере")
                         : field == T::OkudRequisition ? QStringLiteral("ОКУД требования-накладной")
                         : field == T::OkudCard        ? QStringLiteral("ОКУД калькуляции")
                                                       : QStringLiteral("ОКПО");
    const QString step = QStringLiteral("Настройка «%1»").arg(name);
    // For example, port 8080 gives "Настройка «Порт сервера»: 8080". The password step carries
    // only the field's name, never the typed text.
    return field == T::Password ? step : step + QStringLiteral(": ") + text;
}
} // namespace

bool SettingsEditor::write(const QString &column, int row, const QString &value, const QString &stepName)
{
    // writeSetting runs inside runUserCommand, and that call's result is returned. Callers change
    // the session only when the result is true.
    return runUserCommand(m_session, stepName, QStringLiteral("Настройка не записана."),
                          [&] { writeSetting(m_session.tables(), column, row, value); });
}

std::optional<int> SettingsEditor::portFromText(const QString &text)
{
    // For example, 80.5 fails the floor check and 70000 fails the range check. A NaN is refused
    // too, because it never equals its own floor.
    const double value = NumberText::toDouble(NumberText::normalized(text));
    if (value != std::floor(value) || value < 0 || value > 65535)
        return std::nullopt;
    return int(value);
}

bool SettingsEditor::setText(Text field, const QString &text)
{
    BaseSettings &s = m_session.settings();
    std::optional<int> port;
    // The port is checked before anything is written, so an invalid port leaves both row 4 and the
    // session unchanged.
    if (field == Text::Port) {
        port = portFromText(text);
        if (!port)
            return fail(QStringLiteral("Номер порта сервера должен быть целым числом от 0 до 65535"));
    }
    // The password goes to the secret store; its row only ever holds nothing.
    if (!write(kSet1, int(field), field == Text::Password ? QString() : text, textStepName(field, text)))
        return false;
    switch (field) {
    case Text::Address:
        s.host = text;
        // After the address or login changes, the known password is queued again under the new
        // key.
        keepPassword();
        break;
    case Text::Port:
        s.portText = text;
        s.port = *port;
        break;
    case Text::Login:
        s.login = text;
        keepPassword();
        break;
    case Text::Password:
        s.password = text;
        // s.password holds the text for this session only. The store receives it when flush runs.
        m_session.serverPassword().remember(s.host, s.login, text);
        break;
    case Text::OkudRequisition:
        s.okudRequisition = text;
        break;
    case Text::OkudCard:
        s.okudCard = text;
        break;
    case Text::Okpo:
        s.okpo = text;
        break;
    }
    return true;
}

void SettingsEditor::keepPassword()
{
    // The password follows the server and login it is kept under.
    const BaseSettings &s = m_session.settings();
    // With no password known there is nothing to move, so the store's entry under the old key
    // stays where it is.
    if (!s.password.isEmpty())
        m_session.serverPassword().remember(s.host, s.login, s.password);
}

bool SettingsEditor::setFlag(Flag flag, bool on)
{
    // Flags are stored as "1" or "0". This call uses write's default step name.
    if (!write(kSet1, int(flag), on ? QStringLiteral("1") : QStringLiteral("0")))
        return false;
    (flag == Flag::UseServer ? m_session.settings().useServer : m_session.settings().useLogo) = on;
    return true;
}

int SettingsEditor::maxDecimals(Decimals which)
{
    // Money allows 0 to 2 places and the two weights allow 0 to 8. The index is the count itself.
    return which == Decimals::Money ? 2 : 8;
}

bool SettingsEditor::setDecimals(Decimals which, int index)
{
    // For example, Money with index 3 is refused before anything is written.
    if (index < 0 || index > maxDecimals(which))
        return fail(QStringLiteral("Количество знаков после запятой может быть от 0 до %1").arg(maxDecimals(which)));
    if (!write(kSet2, int(which), QString::number(index)))
        return false;
    BaseSettings &s = m_session.settings();
    WorkingState &state = m_session.state();
    switch (which) {
    case Decimals::Money:
        // The stored settings and the working state both receive the new count.
        s.moneyDecimals = state.moneyDecimals = index;
        break;
    case Decimals::OnePortion:
        s.weightOneDecimals = state.weightOneDecimals = index;
        break;
    case Decimals::Portions:
        s.weightAllDecimals = state.weightAllDecimals = index;
        break;
    }
    return true;
}

// Each list is built once. Its first entry, kNone, means no sorting, and for it directionsEnabled
// gives false.
const QStringList &SettingsEditor::sortItems(SortGrid grid)
{
    static const QStringList requisition = {kNone, QStringLiteral("Материальные ценности"),
                                            QStringLiteral("Затребовано"), QStringLiteral("Цена"),
                                            QStringLiteral("Сумма")};
    static const QStringList gram = {kNone,
                                     QStringLiteral("Продукт"),
                                     QStringLiteral("Цена"),
                                     QStringLiteral("Вес 1 порции"),
                                     QStringLiteral("Вес нескольких порций"),
                                     QStringLiteral("Кол-во продуктов"),
                                     QStringLiteral("Сумма")};
    return grid == SortGrid::Requisition ? requisition : gram;
}

bool SettingsEditor::directionsEnabled(const QString &item)
{
    return item != kNone;
}

bool SettingsEditor::setSortItem(SortGrid grid, const QString &item)
{
    // While fillingControls is 1, a Gram item change is ignored without a message and returns
    // false. Requisition items are still accepted.
    if (grid == SortGrid::Gram && m_session.state().fillingControls == 1)
        return false;
    // An item missing from the grid's list is refused with a message, so only listed names ever
    // reach the row.
    if (!sortItems(grid).contains(item))
        return fail(QStringLiteral("Нет такого порядка сортировки: %1").arg(item));
    if (!write(kSet2, itemRow(grid), item))
        return false;
    (grid == SortGrid::Requisition ? m_session.settings().requisitionSortItem : m_session.settings().gramSortItem) =
        item;
    return true;
}

bool SettingsEditor::setSortDirection(SortGrid grid, SortDirection direction)
{
    // Unlike items, directions are ignored for both grids while fillingControls is 1. None is
    // never written either. Both cases return false without a message.
    if (m_session.state().fillingControls == 1 || direction == SortDirection::None)
        return false;
    // The direction is stored as the text from sortDirectionText, and storedSort reads it back
    // with sortDirectionFromText.
    const QString text = sortDirectionText(direction);
    if (!write(kSet2, directionRow(grid), text))
        return false;
    (grid == SortGrid::Requisition ? m_session.settings().requisitionSortDirection
                                   : m_session.settings().gramSortDirection) = text;
    return true;
}

GridSort SettingsEditor::storedSort(SortGrid grid) const
{
    const BaseSettings &s = m_session.settings();
    const bool requisition = grid == SortGrid::Requisition;
    // Built from the session's copies rather than read again from the base.
    return {requisition ? s.requisitionSortItem : s.gramSortItem,
            sortDirectionFromText(requisition ? s.requisitionSortDirection : s.gramSortDirection)};
}
