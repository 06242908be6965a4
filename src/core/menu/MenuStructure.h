#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Session;

// Kinds of menu and their sections: what each owns in the base and adding them.
//   a kind K with id N owns its Razdel row, the section table "PodRazdel_K",
//   the six requisition columns "…_num_N" of Nakladnaya and the Podpisi row N;
//   a section S of K owns its row in "PodRazdel_K" and the dish and grammage
//   tables named with K and S.
class MenuStructure
{
public:
    explicit MenuStructure(Session &session) : m_session(session) {}

    // The add-kind field's checks (length, characters, empty,
    // duplicate in any letter case), then the kind is added in one transaction.
    // A refusal or an engine failure is told through the dialogue; returns
    // whether the kind was added. Sets structureChanged.
    bool addKind(const QString &name);
    // The same for a section of `kind`, the kind selected in the
    // kinds grid (empty: none selected).
    bool addSection(const QString &kind, const QString &name);

    // DobDan_v_Tabl in kind mode: refuses an empty or duplicate name through
    // the dialogue (false); otherwise the section table, then addSection, in one
    // transaction. Engine errors roll back and throw StoreError.
    bool addKindRows(const QString &kind);
    // DobDan_v_Tabl in section mode: the dish and grammage tables, then the
    // section row, in one transaction; as addKindRows otherwise.
    bool addSectionRows(const QString &kind, const QString &section);
    // The kind's Razdel row, six requisition columns ("0" for every product
    // but НомерКарт, left empty) and its Podpisi row carrying the kind's id.
    // Returns the new id.
    QString addSection(const QString &kind);

    // Id of the kind named `kind`; empty when there is no such kind.
    QString kindId(const QString &kind);
    // Id of section `section` of `kind`; empty when there is none.
    QString sectionId(const QString &kind, const QString &section);
    // Sections of `kind` in table order; nothing when its section table is
    // missing (the canteen page then hides its controls).
    std::optional<QStringList> sectionsOf(const QString &kind);
    // Makes the kind's section table from the template when it is missing, so
    // that a kind without one can take sections again.
    void ensureSectionTable(const QString &kind);

    // The "Печатать" submenu of a kind: "Требование-накладная", each section,
    // "Меню".
    static QStringList printMenuItems(const QStringList &sections);

private:
    Session &m_session;
};
