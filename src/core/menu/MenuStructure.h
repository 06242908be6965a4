#pragma once

#include <QString>

class Session;

// Kinds of menu and their sections: what each owns in the base and adding them.
class MenuStructure
{
public:
    explicit MenuStructure(Session &session) : m_session(session) {}

    // The checks of the add-kind field, then DobDan_v_Tabl in kind mode.
    // Says why through the dialogue and returns false when nothing was added.
    bool addKind(const QString &name);
    // The checks of the add-section field, then DobDan_v_Tabl in section mode.
    // `kind` is the kind selected in the kinds grid (empty: none selected).
    bool addSection(const QString &kind, const QString &name);

    // Kind mode: the section table, then DobRazd. One transaction.
    bool addKindRows(const QString &r);
    // Section mode: the dish and grammage tables, then the section row.
    bool addSectionRows(const QString &r, const QString &pr);
    // The kind's Razdel row, six requisition columns and Podpisi row; returns its id.
    QString DobRazd(const QString &r);

private:
    bool refuseNameOrDuplicate(const QString &name, const QStringList &existing);
    Session &m_session;
};
