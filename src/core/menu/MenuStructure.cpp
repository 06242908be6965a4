/*
 * Adds kinds of menu and their sections to the base and looks up their ids and section lists. The
 * user-facing addKind and addSection(kind, name) check the name, then run addKindRows or
 * addSectionRows inside a user command. Those re-check for empty and duplicate names and build the
 * tables and rows in one transaction. addKindRows makes the kind's section table from the template
 * before addSection(kind) writes the kind's Razdel row, requisition columns and Podpisi row. Every
 * successful add asks the session for a whole recalculation before it commits.
 */
#include "core/menu/MenuStructure.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/UserCommand.h"
#include "core/calc/Recalculation.h"
#include "core/menu/NameRules.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

using NameRules::Level;

bool MenuStructure::addKind(const QString &name)
{
    if (tellRefusal(m_session, NameRules::addRefusal(Level::Kind, name, m_session.kinds())))
        return false;
    // Stays false when the command ends before the lambda has finished, so the caller learns that
    // the kind was not added.
    bool added = false;
    runUserCommand(m_session, QStringLiteral("Новый вид меню «%1»").arg(name), QStringLiteral("Вид меню не добавлен."),
                   [&] { added = addKindRows(name); });
    return added;
}

bool MenuStructure::addSection(const QString &kind, const QString &name)
{
    const QStringList kinds = m_session.kinds();
    QString refusal;
    // Refusals come in this order: no kinds at all, then no kind selected or one not in the list,
    // then the name rules. A kind whose section table is missing is checked against an empty list,
    // so no duplicate can be found.
    if (kinds.isEmpty())
        refusal = QStringLiteral("Добавьте хотя бы один вид меню");
    else if (kind.isEmpty() || !kinds.contains(kind))
        refusal = QStringLiteral("Вы не указали вид меню");
    else
        refusal = NameRules::addRefusal(Level::Section, name, sectionsOf(kind).value_or(QStringList()));
    if (tellRefusal(m_session, refusal))
        return false;
    bool added = false;
    runUserCommand(m_session, QStringLiteral("Новый раздел «%1»").arg(name), QStringLiteral("Раздел меню не добавлен."),
                   [&] { added = addSectionRows(kind, name); });
    return added;
}

bool MenuStructure::addKindRows(const QString &kind)
{
    // Checked again here because DobDan_v_Tabl can reach this without addKind's checks; the list
    // is the kinds as they stand now.
    if (tellRefusal(m_session, NameRules::emptyOrDuplicateRefusal(kind, m_session.kinds())))
        return false;
    Transaction t(m_session.db());
    // The section table comes first, copied empty from the template, so the kind can take sections
    // as soon as its rows exist.
    m_session.tables().copyTable(TableName{TableNames::kSectionTemplateTable},
                                 TableName{TableNames::sectionTable(kind)});
    addSection(kind);
    m_session.requireWholeRecalculation();
    t.commit();
    return true;
}

bool MenuStructure::addSectionRows(const QString &kind, const QString &section)
{
    if (tellRefusal(m_session, NameRules::emptyOrDuplicateRefusal(section, sectionsOf(kind).value_or(QStringList()))))
        return false;
    TableAccess &tables = m_session.tables();
    Transaction t(m_session.db());
    // A kind whose section table is missing gets a new one here, before the INSERT below needs it.
    ensureSectionTable(kind);
    tables.copyTable(TableName{TableNames::kDishTemplateTable}, TableName{TableNames::dishTable(kind, section)});
    tables.copyTable(TableName{TableNames::kGramTemplateTable}, TableName{TableNames::gramTable(kind, section)});
    m_session.db().exec(QStringLiteral("INSERT INTO ") + sqlName(TableNames::sectionTable(kind)) +
                            QStringLiteral(" (\"Раздел меню\") VALUES (?1)"),
                        {section});
    // Its dishes are priced with its own kind's markups from the start.
    Recalculation(m_session).recalcSection(kind, section);
    m_session.requireWholeRecalculation();
    t.commit();
    return true;
}

QString MenuStructure::addSection(const QString &kind)
{
    Database &db = m_session.db();
    TableAccess &tables = m_session.tables();
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO \"Razdel\" (\"Вид меню\") VALUES (?1)"), {kind});
    // Read straight after the insert on the same connection, so it is the new Razdel row's id; the
    // columns and the signature row below are named with it.
    const QString id = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        tables.addTextColumn(TableName{TableNames::kRequisitionTable}, ColumnName{TableNames::kindColumn(prefix, id)});
    // The signature row carries the kind's id, so the two can never drift
    // apart. Kind ids are never reused, so a row already holding this id can
    // only be a leftover of a kind deleted long ago: it gives way.
    db.exec(QStringLiteral("INSERT OR REPLACE INTO \"Podpisi\" (\"id\", \"pol_1\") VALUES (?1, '')"), {id});
    // Each new column gets "0", except the one with prefix НомерКарт, which stays empty.
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        if (prefix != QStringLiteral("НомерКарт"))
            tables.setColumn(TableName{TableNames::kRequisitionTable}, ColumnName{TableNames::kindColumn(prefix, id)},
                             QStringLiteral("0"));
    t.commit();
    return id;
}

QString MenuStructure::kindId(const QString &kind)
{
    return m_session.tables().findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, kind);
}

QString MenuStructure::sectionId(const QString &kind, const QString &section)
{
    return m_session.tables().findId(TableName{TableNames::sectionTable(kind)},
                                     ColumnName{QStringLiteral("Раздел меню")}, section);
}

std::optional<QStringList> MenuStructure::sectionsOf(const QString &kind)
{
    if (!m_session.db().tableExists(TableNames::sectionTable(kind)))
        return std::nullopt;
    return m_session.sections(kind);
}

void MenuStructure::ensureSectionTable(const QString &kind)
{
    if (!m_session.db().tableExists(TableNames::sectionTable(kind)))
        m_session.tables().copyTable(TableName{TableNames::kSectionTemplateTable},
                                     TableName{TableNames::sectionTable(kind)});
}

QStringList MenuStructure::printMenuItems(const QStringList &sections)
{
    // Sections {"Супы", "Гарниры"} give "Требование-накладная", "Супы", "Гарниры", "Меню"; no
    // sections give only the first and last items.
    return QStringList{QStringLiteral("Требование-накладная")} + sections + QStringList{QStringLiteral("Меню")};
}
