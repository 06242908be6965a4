#pragma once

#include "core/menu/MenuEditing.h"

#include <QObject>
#include <QString>
#include <functional>

class NameDialogPanel;
class SettingsPage;
class WindowServices;

// The commands of the kinds and sections grids on the settings page: the two
// add fields with their "Добавить" buttons, and the grids' context menus
// (rename and copy through the name dialog, delete after a question). The
// rules and the work are the core's; this turns clicks into its calls and
// refreshes the grids afterwards. Every change leaves structureChanged set, so the
// canteen page refills and recalculates when it is shown again.
class KindSectionCommands : public QObject
{
    Q_OBJECT
public:
    KindSectionCommands(SettingsPage &page, WindowServices &window);

    // The name dialog is one of the window's panels, made before the page.
    void setNameDialog(NameDialogPanel *dialog) { m_dialog = dialog; }

    void addKindFromField();      // add a kind
    void addSectionFromField();   // add a section to the selected kind
    void renameSelectedKind();    // rename the selected kind
    void copySelectedKind();      // copy the selected kind under a new name
    void deleteSelectedKind();    // delete the selected kind
    void renameSelectedSection(); // rename the selected section
    void copySelectedSection();   // copy the selected section into another kind
    void deleteSelectedSection(); // delete the selected section

private:
    // Name and id of the selected kind or section; empty when none.
    QString selectedKind() const;
    QString selectedSection() const;
    int selectedKindRow() const;
    // Selects the kinds grid's row of `kind` and shows its sections.
    void showKind(const QString &kind);
    void showKindRow(int row);
    void openKindDialog(bool copy);
    // Renames or copies the section, then shows the kinds grid at `row`;
    // whether it was done.
    bool editSection(MenuEditing::Mode mode, const QString &kind, const QString &section, const QString &nameOrTarget,
                     int row);
    // Runs a core command that answers whether it was done.
    bool perform(const std::function<bool()> &command);

    SettingsPage &m_page;
    WindowServices &m_window;
    NameDialogPanel *m_dialog = nullptr;
};
