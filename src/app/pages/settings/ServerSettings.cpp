#include "ServerSettings.h"

#include "Session.h"
#include "WindowServices.h"
#include "pages/SettingsPage.h"
#include "settings/BaseSettings.h"
#include "settings/SettingsEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

ServerSettings::ServerSettings(SettingsPage &page, WindowServices &window)
    : QObject(&page), m_page(page), m_window(window)
{
    for (QLineEdit *field : {m_page.EditSet3, m_page.EditSet5, m_page.EditSet6})
        connect(field, &QLineEdit::editingFinished, this, &ServerSettings::flushPassword);
    connect(m_page.CheckBoxSet2, &QCheckBox::toggled, this, &ServerSettings::CheckBoxSet2Change);
    connect(m_page.Image4, &QToolButton::pressed, this, [this] { showPassword(true); });
    connect(m_page.Image4, &QToolButton::released, this, [this] { showPassword(false); });
}

void ServerSettings::show(const BaseSettings &s)
{
    {
        const QSignalBlocker quiet(m_page.CheckBoxSet2);
        m_page.CheckBoxSet2->setChecked(s.useServer);
    }
    m_page.Rct_GB4->setEnabled(s.useServer);
    m_page.EditSet3->setText(s.host);
    m_page.EditSet4->setText(s.portText);
    m_page.EditSet5->setText(s.login);
    m_page.EditSet6->setText(s.password);
    showPassword(false);
}

void ServerSettings::flushPassword()
{
    m_window.session().serverPassword().flush(m_window.session().dialogue());
}

void ServerSettings::CheckBoxSet2Change(bool checked)
{
    bool written = false;
    m_window.run(
        [&] { written = SettingsEditor(m_window.session()).setFlag(SettingsEditor::Flag::UseServer, checked); });
    if (!written) {
        // The box shows what the base holds.
        const QSignalBlocker quiet(m_page.CheckBoxSet2);
        m_page.CheckBoxSet2->setChecked(!checked);
        return;
    }
    // Unchecked, the fields keep their values but cannot be edited.
    m_page.Rct_GB4->setEnabled(checked);
}

void ServerSettings::showPassword(bool shown)
{
    m_page.EditSet6->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}
