#pragma once

#include "core/menu/NameRules.h"

#include <QString>
#include <QStringList>

class Session;

// Renaming, copying and deleting kinds and sections: the commands of the
// kinds and sections grids' context menus and of the name dialog behind them.
// Since the names of kinds and sections are parts of table names, these move,
// copy or drop whole tables. Each command is one transaction: a refusal
// changes nothing, and a failure anywhere (a table of the new name already in
// the base, say) rolls the whole command back and is told through the
// dialogue. Every command that changed the base sets structureChanged, so the canteen
// page refills its selectors and recalculates when it is shown again.
class MenuEditing
{
public:
    // The name dialog's mode text ("rename" or "copy").
    enum class Mode { Rename, Copy };
    using Level = NameRules::Level;

    explicit MenuEditing(Session &session) : m_session(session) {}

    // The heading of the name dialog opened by "Переименовать" or
    // "Копировать" on the kinds or the sections grid.
    static QString dialogHeading(Level level, Mode mode);

    // Renames kind `oldName` to `newName` (its id, requisition
    // columns and signatures stay), or copies it as a new kind `newName` with
    // copies of all its sections, dishes, grammages, signatures and
    // requisition figures. Refusals in this order: characters, length, empty,
    // duplicate (the kind's own name counts). Returns whether it was done.
    bool renameKind(Mode mode, const QString &oldName, const QString &newName);
    // Renames section `section` of `kind` to `newNameOrTarget`,
    // or copies it, under its own name, into the kind `newNameOrTarget`
    // (refused with "Такое название уже есть" when that kind already has a
    // section of that name, the section's own kind included).
    bool renameSection(Mode mode, const QString &kind, const QString &section, const QString &newNameOrTarget);

    // After the question, deletes the kind with its row, its
    // signatures, its section table, both tables of each of its sections and
    // its six requisition columns. Returns whether it was deleted.
    bool deleteKind(const QString &kind);
    // After the question, deletes the section's row and its
    // two tables. The kind's section table stays, empty when this was its
    // last section, so that sections can be added again.
    bool deleteSection(const QString &kind, const QString &section);

private:
    // Tells the text; always false.
    bool fail(const QString &text);
    // Gives table `from` the name `to` (Rename) or makes `to` a copy of it.
    void moveTable(Mode mode, const QString &from, const QString &to);
    void dropTable(const QString &name);
    void copyKindRows(const QString &fromId, const QString &newName);
    Session &m_session;
};
