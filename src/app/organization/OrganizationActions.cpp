/*
 * Handles the organisation's name. The "set organisation" buttons on the settings page and in the
 * first-steps guide both open the name dialog, prefilled with the current name. The dialog hands
 * the typed text to store through a callback and receives store's result back. store cleans and
 * checks the text, writes it through Organization::setName inside the window's run, and only then
 * updates the session state. showOrganization then pushes the name to the settings field and the
 * caption, and shows the offers only while the name is empty.
 */
#include "app/organization/OrganizationActions.h"

#include "app/WindowServices.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/Panels.h"
#include "core/Session.h"
#include "core/settings/Organization.h"

#include <QLineEdit>
#include <QPushButton>

OrganizationActions::OrganizationActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    for (QPushButton *offer : {window.settingsPage()->setOrganization, window.firstStepsGuide()->setOrganization})
        connect(offer, &QPushButton::clicked, this, &OrganizationActions::askName);
}

void OrganizationActions::showOrganization()
{
    const QString name = m_window.session().state().organizationName;
    m_window.settingsPage()->organizationField->setText(name);
    m_window.showOrganizationInCaption(name);
    // Once a name is set, both offers are hidden.
    for (QPushButton *offer : {m_window.settingsPage()->setOrganization, m_window.firstStepsGuide()->setOrganization})
        offer->setVisible(name.isEmpty());
}

void OrganizationActions::askName()
{
    m_window.panels().nameDialog->askName(QStringLiteral("Название организации"),
                                          m_window.session().state().organizationName,
                                          [this](const QString &typed) { return store(typed); });
}

bool OrganizationActions::store(const QString &typed)
{
    // simplified trims the text and collapses inner whitespace: "  Школа   №5 " becomes "Школа
    // №5", and text of only spaces becomes empty and is refused.
    const QString name = typed.simplified();
    if (name.isEmpty()) {
        m_window.showMessage(QStringLiteral("Название организации не может быть пустым."));
        return false;
    }
    Session &session = m_window.session();
    const bool stored = m_window.run([&] { Organization::setName(session.paths(), name); });
    // The session's copy is changed only after the write succeeded, so a failed write leaves the
    // shown name as it was.
    if (!stored)
        return false;
    session.state().organizationName = name;
    showOrganization();
    return true;
}
