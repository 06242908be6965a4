/*
 * Renames, copies and deletes menu kinds and their sections. Each public command first checks the
 * names or asks the user. It then runs its changes as one named user command through
 * runUserCommand and asks for a whole recalculation. A kind owns a section table, and each section
 * owns a dish table and a gram table, all named by TableNames: renaming moves them with ALTER
 * TABLE RENAME, copying copies them, deleting drops them. A kind's id also keys its signatures row
 * and its per-kind requisition columns, which copyKindRows copies and deleteKind removes.
 */
#include "core/menu/MenuEditing.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/UserCommand.h"
#include "core/calc/Recalculation.h"
#include "core/menu/MenuStructure.h"
#include "core/menu/NameRules.h"
#include "core/settings/Signatures.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

namespace {

// Ends the wait panel however the command ends.
class ProgressScope
{
public:
    // The constructor shows the text and the destructor clears it with an empty string, so the
    // panel closes on a normal return and when an exception leaves the scope. Copying is deleted
    // so the panel is cleared only once.
    ProgressScope(Dialogue &dialogue, const QString &text) : m_dialogue(dialogue) { m_dialogue.progress(text); }
    ~ProgressScope() { m_dialogue.progress(QString()); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    Dialogue &m_dialogue;
};

} // namespace

// Any level other than Kind gets the section headings.
QString MenuEditing::dialogHeading(Level level, Mode mode)
{
    if (level == Level::Kind)
        return mode == Mode::Rename ? QStringLiteral("Новое название раздела")
                                    : QStringLiteral("Копировать раздел под именем ...");
    return mode == Mode::Rename ? QStringLiteral("Новое название подраздела")
                                : QStringLiteral("Копировать подраздел в раздел ...");
}

// Returns false so callers can write "return fail(...)".
bool MenuEditing::fail(const QString &text)
{
    m_session.dialogue().message(text);
    return false;
}

bool MenuEditing::renameKind(Mode mode, const QString &oldName, const QString &newName)
{
    const QStringList kinds = m_session.kinds();
    // The new name is checked against the existing kinds before anything is read or changed; a
    // refusal is told to the user and returns false.
    if (tellRefusal(m_session, NameRules::renameRefusal(Level::Kind, newName, kinds)))
        return false;
    MenuStructure menu(m_session);
    const QString id = menu.kindId(oldName);
    if (id.isEmpty())
        return fail(QStringLiteral("Вы не указали вид меню"));
    // Null when the kind has no section table; the command then creates an empty one from the
    // template instead of moving it.
    const std::optional<QStringList> sections = menu.sectionsOf(oldName);
    const QString failure =
        mode == Mode::Rename ? QStringLiteral("Вид меню не переименован.") : QStringLiteral("Вид меню не скопирован.");
    const QString step = mode == Mode::Rename ? QStringLiteral("Переименование вида меню «%1»").arg(oldName)
                                              : QStringLiteral("Копирование вида меню «%1»").arg(oldName);
    const bool done = runUserCommand(m_session, step, failure, [&] {
        // A kind that lost its section table gets a fresh, empty one.
        if (sections)
            moveTable(mode, TableNames::sectionTable(oldName), TableNames::sectionTable(newName));
        else
            m_session.tables().copyTable(TableName{TableNames::kSectionTemplateTable},
                                         TableName{TableNames::sectionTable(newName)});
        // Each section's dish and gram tables are moved or copied under the new kind's name,
        // keeping the section names.
        for (const QString &s : sections.value_or(QStringList())) {
            moveTable(mode, TableNames::dishTable(oldName, s), TableNames::dishTable(newName, s));
            moveTable(mode, TableNames::gramTable(oldName, s), TableNames::gramTable(newName, s));
        }
        // A rename keeps the kind's id and only rewrites its name; a copy gets a new id and rows
        // through copyKindRows.
        if (mode == Mode::Rename)
            m_session.tables().writeCell(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, id,
                                         newName);
        else
            copyKindRows(id, newName);
        m_session.requireWholeRecalculation();
    });
    return done;
}

bool MenuEditing::renameSection(Mode mode, const QString &kind, const QString &section, const QString &newNameOrTarget)
{
    MenuStructure menu(m_session);
    // A rename stays in the same kind under a new name; a copy keeps the section's name and goes
    // into the kind given by newNameOrTarget.
    const QString target = mode == Mode::Rename ? kind : newNameOrTarget;
    const QString name = mode == Mode::Rename ? newNameOrTarget : section;
    if (!m_session.kinds().contains(target))
        return fail(QStringLiteral("Вы не указали вид меню"));
    // The name is checked against the target kind's sections, so a copy is judged by the kind it
    // lands in.
    if (tellRefusal(m_session,
                    NameRules::renameRefusal(Level::Section, name, menu.sectionsOf(target).value_or(QStringList()))))
        return false;
    const QString sid = menu.sectionId(kind, section);
    if (sid.isEmpty())
        return fail(QStringLiteral("Раздел меню «%1» не найден").arg(section));

    // The wait panel stays up from here until the method returns.
    ProgressScope wait(m_session.dialogue(), QStringLiteral("Подождите"));
    const QString failure = mode == Mode::Rename ? QStringLiteral("Раздел меню не переименован.")
                                                 : QStringLiteral("Раздел меню не скопирован.");
    const QString step = mode == Mode::Rename ? QStringLiteral("Переименование раздела «%1»").arg(section)
                                              : QStringLiteral("Копирование раздела «%1»").arg(section);
    const bool done = runUserCommand(m_session, step, failure, [&] {
        moveTable(mode, TableNames::dishTable(kind, section), TableNames::dishTable(target, name));
        moveTable(mode, TableNames::gramTable(kind, section), TableNames::gramTable(target, name));
        if (mode == Mode::Rename) {
            m_session.tables().writeCell(TableName{TableNames::sectionTable(kind)},
                                         ColumnName{QStringLiteral("Раздел меню")}, sid, name);
        } else {
            // Makes sure the target kind has a section table before the copied section's row is
            // inserted into it.
            menu.ensureSectionTable(target);
            m_session.db().exec(QStringLiteral("INSERT INTO ") + sqlName(TableNames::sectionTable(target)) +
                                    QStringLiteral(" (\"Раздел меню\") VALUES (?1)"),
                                {name});
            // The copy's dishes were priced with the other kind's markups.
            Recalculation(m_session).recalcSection(target, name);
        }
        m_session.requireWholeRecalculation();
    });
    return done;
}

bool MenuEditing::deleteKind(const QString &kind)
{
    // The question is asked first; answering no returns false with no message.
    if (!m_session.dialogue().ask(QStringLiteral("Удалить вид меню \r") + kind + QLatin1Char('?')))
        return false;
    MenuStructure menu(m_session);
    const QString id = menu.kindId(kind);
    // An unknown kind returns false without a message.
    if (id.isEmpty())
        return false;
    const bool done = runUserCommand(
        m_session, QStringLiteral("Удаление вида меню «%1»").arg(kind), QStringLiteral("Вид меню не удалён."), [&] {
            TableAccess &tables = m_session.tables();
            // The sections are read before the section table is dropped, because dropping it loses
            // the list of dish and gram tables to remove.
            const QStringList sections = menu.sectionsOf(kind).value_or(QStringList());
            dropTable(TableNames::sectionTable(kind));
            tables.deleteRowsWhere(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("id")}, id);
            tables.deleteRowsWhere(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("id")}, id);
            for (const QString &s : sections) {
                dropTable(TableNames::dishTable(kind, s));
                dropTable(TableNames::gramTable(kind, s));
            }
            // Nothing reads the columns of a deleted kind again: they go with it.
            QStringList present;
            // Lists the requisition table's current columns, so the loop below drops only those
            // per-kind columns that exist.
            for (const QStringList &row :
                 m_session.db()
                     .query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {TableNames::kRequisitionTable})
                     .rows)
                present << row.first();
            for (const QString &prefix : TableNames::kKindColumnPrefixes) {
                const QString column = TableNames::kindColumn(prefix, id);
                if (present.contains(column))
                    tables.dropColumn(TableName{TableNames::kRequisitionTable}, ColumnName{column});
            }
            m_session.requireWholeRecalculation();
        });
    return done;
}

bool MenuEditing::deleteSection(const QString &kind, const QString &section)
{
    if (!m_session.dialogue().ask(QStringLiteral("Удалить раздел меню \r") + section + QLatin1Char('?')))
        return false;
    const QString sid = MenuStructure(m_session).sectionId(kind, section);
    if (sid.isEmpty())
        return false;
    const bool done = runUserCommand(m_session, QStringLiteral("Удаление раздела «%1»").arg(section),
                                     QStringLiteral("Раздел меню не удалён."), [&] {
                                         m_session.tables().deleteRowsWhere(TableName{TableNames::sectionTable(kind)},
                                                                            ColumnName{QStringLiteral("id")}, sid);
                                         dropTable(TableNames::gramTable(kind, section));
                                         dropTable(TableNames::dishTable(kind, section));
                                         m_session.requireWholeRecalculation();
                                     });
    return done;
}

// Copy duplicates the table under the new name; Rename moves it in place.
void MenuEditing::moveTable(Mode mode, const QString &from, const QString &to)
{
    if (mode == Mode::Copy) {
        m_session.tables().copyTable(TableName{from}, TableName{to});
        return;
    }
    // Renaming keeps the rows, ids and id counter exactly as they are.
    m_session.db().exec(QStringLiteral("ALTER TABLE ") + sqlName(from) + QStringLiteral(" RENAME TO ") + sqlName(to));
}

void MenuEditing::dropTable(const QString &name)
{
    // A table that is already gone must not keep the rest of its owner from
    // being deleted.
    m_session.db().exec(QStringLiteral("DROP TABLE IF EXISTS ") + sqlName(name));
}

void MenuEditing::copyKindRows(const QString &fromId, const QString &newName)
{
    // The id that addSection returns for newName keys the copied signatures row and the copied
    // per-kind columns.
    const QString newId = MenuStructure(m_session).addSection(newName);
    Signatures signatures(m_session);
    signatures.writeRow(newId, signatures.readRow(fromId));
    // For each prefix, every row of "Nakladnaya" gets the old kind's column value copied into the
    // new kind's column.
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        m_session.db().exec(QStringLiteral("UPDATE \"Nakladnaya\" SET ") +
                            sqlName(TableNames::kindColumn(prefix, newId)) + QLatin1Char('=') +
                            sqlName(TableNames::kindColumn(prefix, fromId)));
}
