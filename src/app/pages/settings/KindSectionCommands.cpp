/*
 * Connects the settings page's add fields, add buttons and the kinds and sections context menus to
 * MenuStructure and MenuEditing calls, then refreshes the page's grids. Each command reads the
 * selection from the page's grids and models and runs the core call through perform. It refreshes
 * only when the call answers true. Rename and copy go through the name dialog given by
 * setNameDialog, and without one they do nothing. The page's buttons, fields, grids, models and
 * menus must exist before the constructor runs, since it connects to them at once.
 */
#include "app/pages/settings/KindSectionCommands.h"

#include "app/WindowServices.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/pages/SettingsPage.h"
#include "app/panels/NameDialogPanel.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/menu/MenuEditing.h"
#include "core/menu/MenuStructure.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using Level = NameRules::Level;
using Mode = MenuEditing::Mode;

KindSectionCommands::KindSectionCommands(SettingsPage &page, WindowServices &window)
    : QObject(&page), m_page(page), m_window(window)
{
    connect(m_page.addKindButton, &QPushButton::clicked, this, &KindSectionCommands::addKindFromField);
    connect(m_page.newKindField, &QLineEdit::returnPressed, this, &KindSectionCommands::addKindFromField);
    connect(m_page.addSectionButton, &QPushButton::clicked, this, &KindSectionCommands::addSectionFromField);
    connect(m_page.newSectionField, &QLineEdit::returnPressed, this, &KindSectionCommands::addSectionFromField);
    // Menu entries are looked up by their visible text, so these strings must match the entries
    // the page put into both menus.
    const QString rename = QStringLiteral("Переименовать");
    const QString copy = QStringLiteral("Копировать");
    const QString remove = QStringLiteral("Удалить");
    connect(m_page.kindsMenu->entry(rename), &QAction::triggered, this, &KindSectionCommands::renameSelectedKind);
    connect(m_page.kindsMenu->entry(copy), &QAction::triggered, this, &KindSectionCommands::copySelectedKind);
    connect(m_page.kindsMenu->entry(remove), &QAction::triggered, this, &KindSectionCommands::deleteSelectedKind);
    connect(m_page.sectionsMenu->entry(rename), &QAction::triggered, this, &KindSectionCommands::renameSelectedSection);
    connect(m_page.sectionsMenu->entry(copy), &QAction::triggered, this, &KindSectionCommands::copySelectedSection);
    connect(m_page.sectionsMenu->entry(remove), &QAction::triggered, this, &KindSectionCommands::deleteSelectedSection);
}

bool KindSectionCommands::perform(const std::function<bool()> &command)
{
    // done stays false unless the command is called and answers true, so a command that never
    // completes counts as not done.
    bool done = false;
    m_window.run([&] { done = command(); });
    return done;
}

int KindSectionCommands::selectedKindRow() const
{
    return m_page.kindsGrid->selectedRow();
}

QString KindSectionCommands::selectedKind() const
{
    const int row = selectedKindRow();
    // A row below zero means no selection, and the empty name it gives is what callers treat as
    // nothing to act on.
    return row < 0 ? QString() : m_page.kindsModel->name(row);
}

QString KindSectionCommands::selectedSection() const
{
    const int row = m_page.sectionsGrid->selectedRow();
    return row < 0 ? QString() : m_page.sectionsModel->name(row);
}

void KindSectionCommands::showKindRow(int row)
{
    // A row out of range is ignored, but the sections grid is still refreshed for whatever kind is
    // selected.
    if (row >= 0 && row < m_page.kindsModel->rowCount())
        m_page.kindsGrid->selectRow(row);
    m_page.showSectionsOfKind();
}

void KindSectionCommands::showKind(const QString &kind)
{
    // The first row whose name matches is chosen; with no match, neither the selection nor the
    // sections change.
    for (int r = 0; r < m_page.kindsModel->rowCount(); ++r)
        if (m_page.kindsModel->name(r) == kind)
            return showKindRow(r);
}

void KindSectionCommands::addKindFromField()
{
    const QString name = m_page.newKindField->text();
    // The row is read before the add because reloadKinds rebuilds the grid.
    const int row = selectedKindRow();
    if (!perform([&] { return MenuStructure(m_window.session()).addKind(name); }))
        return;
    // The new kind comes last; the row the user had stays selected.
    m_page.reloadKinds(row < 0 ? 0 : row);
    // The field is cleared only after success, so a refused name stays in place to be corrected.
    m_page.newKindField->clear();
    m_page.newKindField->setFocus();
}

void KindSectionCommands::addSectionFromField()
{
    m_page.kindsGrid->setFocus();
    const QString name = m_page.newSectionField->text();
    // With no kinds at all, an empty kind is passed and the core's answer decides the outcome.
    const QString kind = m_page.kindsModel->rowCount() == 0 ? QString() : selectedKind();
    if (!perform([&] { return MenuStructure(m_window.session()).addSection(kind, name); }))
        return;
    m_page.showSectionsOfKind();
    m_page.newSectionField->clear();
    m_page.newSectionField->setFocus();
}

void KindSectionCommands::openKindDialog(bool copy)
{
    const QString kind = selectedKind();
    if (kind.isEmpty() || !m_dialog)
        return;
    const Mode mode = copy ? Mode::Copy : Mode::Rename;
    // The lambda keeps kind and mode by value because the dialog calls it later, when the
    // selection may have moved; it answers whether the change was done.
    m_dialog->askName(MenuEditing::dialogHeading(Level::Kind, mode), kind, [this, kind, mode](const QString &name) {
        if (!perform([&] { return MenuEditing(m_window.session()).renameKind(mode, kind, name); }))
            return false;
        m_page.reloadKinds(0);
        return true;
    });
}

void KindSectionCommands::renameSelectedKind()
{
    openKindDialog(false);
}

void KindSectionCommands::copySelectedKind()
{
    openKindDialog(true);
}

void KindSectionCommands::deleteSelectedKind()
{
    const QString kind = selectedKind();
    if (kind.isEmpty())
        return;
    if (perform([&] { return MenuEditing(m_window.session()).deleteKind(kind); }))
        m_page.reloadKinds(0);
}

void KindSectionCommands::renameSelectedSection()
{
    const QString kind = selectedKind();
    const QString section = selectedSection();
    if (kind.isEmpty() || section.isEmpty() || !m_dialog)
        return;
    // The kind's row is taken now, so after the rename the grid returns to the kind the section
    // belongs to.
    const int row = selectedKindRow();
    m_dialog->askName(MenuEditing::dialogHeading(Level::Section, Mode::Rename), section,
                      [this, kind, section, row](const QString &name) {
                          return editSection(Mode::Rename, kind, section, name, row);
                      });
}

void KindSectionCommands::copySelectedSection()
{
    const QString kind = selectedKind();
    const QString section = selectedSection();
    if (kind.isEmpty() || section.isEmpty() || !m_dialog)
        return;
    // The choices are every kind of the session, and the chosen name reaches the callback as the
    // target.
    m_dialog->askChoice(MenuEditing::dialogHeading(Level::Section, Mode::Copy), m_window.session().kinds(),
                        [this, kind, section](const QString &target) {
                            // The grids show the target kind before the checks, so a
                            // refusal shows the section of the same name already there.
                            showKind(target);
                            // selectedKindRow is read after showKind, so it is the target kind's
                            // row when the target was found, and the reload keeps that kind
                            // selected.
                            return editSection(Mode::Copy, kind, section, target, selectedKindRow());
                        });
}

bool KindSectionCommands::editSection(Mode mode, const QString &kind, const QString &section,
                                      const QString &nameOrTarget, int row)
{
    if (!perform([&] { return MenuEditing(m_window.session()).renameSection(mode, kind, section, nameOrTarget); }))
        return false;
    // The kinds grid is rebuilt at the given row rather than refreshing only the sections, and
    // that row's sections are shown again.
    m_page.reloadKinds(row);
    return true;
}

void KindSectionCommands::deleteSelectedSection()
{
    const QString kind = selectedKind();
    const QString section = selectedSection();
    if (kind.isEmpty() || section.isEmpty())
        return;
    if (perform([&] { return MenuEditing(m_window.session()).deleteSection(kind, section); }))
        m_page.showSectionsOfKind();
}
