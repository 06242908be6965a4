/*
 * Connects the settings page's server controls to the session. Leaving the address, user or
 * password field flushes the server password. The server box writes the UseServer flag through
 * SettingsEditor and springs back when that write fails. The eye button shows the password only
 * while it is held. The TLS row built in the constructor reads from and writes to the organization
 * file rather than the base: each change reads the file, alters one member and goes through
 * writeTls, which reports a failure and then redraws the row with showTls. show() loads
 * BaseSettings with the box's signals blocked, so loading writes nothing back.
 */
#include "app/pages/settings/ServerSettings.h"

#include "app/WindowServices.h"
#include "app/pages/SettingsPage.h"
#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/publish/PublicationTls.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/SettingsEditor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

ServerSettings::ServerSettings(SettingsPage &page, WindowServices &window)
    : QObject(&page), m_page(page), m_window(window)
{
    // All three fields share one flush on editingFinished, so typing alone writes nothing to the
    // secret store until a field is left.
    for (QLineEdit *field : {m_page.serverAddressField, m_page.serverUserField, m_page.serverPasswordField})
        connect(field, &QLineEdit::editingFinished, this, &ServerSettings::flushPassword);
    connect(m_page.serverBox, &QCheckBox::toggled, this, &ServerSettings::serverToggled);
    // Pressed and released form a pair: the field echoes plain text only between the two.
    connect(m_page.showPasswordButton, &QToolButton::pressed, this, [this] { showPassword(true); });
    connect(m_page.showPasswordButton, &QToolButton::released, this, [this] { showPassword(false); });
    // makeTlsRow casts serverGroup's layout to QFormLayout, so the group must already have a form
    // layout when this runs.
    makeTlsRow();
}

// One more row under the password: the box and a button for the certificate.
void ServerSettings::makeTlsRow()
{
    // Parented to serverGroup, so the TLS row is enabled and disabled with the group when the
    // server box changes.
    auto *row = new QWidget(m_page.serverGroup);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tls = new QCheckBox(QStringLiteral("Защищённое соединение (TLS)"), row);
    m_tls->setObjectName(QStringLiteral("CheckBoxTls"));
    m_certificate = new QToolButton(row);
    m_certificate->setObjectName(QStringLiteral("ButtonTlsCertificate"));
    m_certificate->setText(QStringLiteral("…"));
    // InstantPopup: a click opens the menu at once, since the button has no action of its own.
    m_certificate->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_certificate);
    menu->addAction(QStringLiteral("Проверять сертификат сервера по файлу…"), this, &ServerSettings::chooseCertificate);
    menu->addAction(QStringLiteral("Проверять по системным сертификатам"), this, [this] {
        // Read first so that only certificateFile changes and the enabled flag survives; an empty
        // file name is what showTls reports as checking against the system certificates.
        PublicationTls tls = PublicationTls::read(m_window.session().paths().organizationFile());
        tls.certificateFile.clear();
        writeTls(tls);
    });
    m_certificate->setMenu(menu);
    layout->addWidget(m_tls, 1);
    layout->addWidget(m_certificate);
    auto *form = qobject_cast<QFormLayout *>(m_page.serverGroup->layout());
    // Five rows in the group's height.
    form->setVerticalSpacing(4);
    // Across both columns: the box's text is wider than the field column.
    form->addRow(row);
    // The same read, change, write pattern keeps the certificate file as it was when only the box
    // changes.
    connect(m_tls, &QCheckBox::toggled, this, [this](bool checked) {
        PublicationTls tls = PublicationTls::read(m_window.session().paths().organizationFile());
        tls.enabled = checked;
        writeTls(tls);
    });
}

void ServerSettings::showTls()
{
    const PublicationTls tls = PublicationTls::read(m_window.session().paths().organizationFile());
    // Without the blocker, setting the box from the file would fire the toggled handler and write
    // the file again.
    const QSignalBlocker quiet(m_tls);
    m_tls->setChecked(tls.enabled);
    m_certificate->setToolTip(
        tls.certificateFile.isEmpty()
            ? QStringLiteral("Сертификат сервера проверяется по системным сертификатам")
            : QStringLiteral("Сертификат сервера проверяется по файлу %1").arg(tls.certificateFile));
}

bool ServerSettings::writeTls(const PublicationTls &tls)
{
    const QString file = m_window.session().paths().organizationFile();
    const bool written = tls.write(file);
    if (!written)
        m_window.session().dialogue().message(QStringLiteral("Не удалось записать настройку в %1").arg(file));
    // showTls runs even after a failed write, so the box and tooltip show what the file holds now,
    // not what was clicked.
    showTls();
    return written;
}

void ServerSettings::chooseCertificate()
{
    const QString file = QFileDialog::getOpenFileName(&m_page, QStringLiteral("Сертификат сервера"), QString(),
                                                      QStringLiteral("Сертификаты (*.pem *.crt *.cer);;Все файлы (*)"));
    // A cancelled dialog returns an empty name, and nothing is written.
    if (file.isEmpty())
        return;
    PublicationTls tls = PublicationTls::read(m_window.session().paths().organizationFile());
    tls.certificateFile = file;
    writeTls(tls);
}

void ServerSettings::show(const BaseSettings &s)
{
    {
        // Blocked so that loading does not call serverToggled, which would write the flag back to
        // the base.
        const QSignalBlocker quiet(m_page.serverBox);
        m_page.serverBox->setChecked(s.useServer);
    }
    m_page.serverGroup->setEnabled(s.useServer);
    m_page.serverAddressField->setText(s.host);
    m_page.serverPortField->setText(s.portText);
    m_page.serverUserField->setText(s.login);
    m_page.serverPasswordField->setText(s.password);
    // Loading always returns the field to hidden echo, even if it was left showing.
    showPassword(false);
    showTls();
}

void ServerSettings::flushPassword()
{
    m_window.session().serverPassword().flush(m_window.session().dialogue());
}

void ServerSettings::serverToggled(bool checked)
{
    // Starts false, so any path where the lambda does not finish with a true result counts as a
    // failed write.
    bool written = false;
    m_window.run(
        [&] { written = SettingsEditor(m_window.session()).setFlag(SettingsEditor::Flag::UseServer, checked); });
    if (!written) {
        // The box shows what the base holds.
        const QSignalBlocker quiet(m_page.serverBox);
        // Reverted with signals blocked; otherwise the revert would run serverToggled and try to
        // write the opposite flag.
        m_page.serverBox->setChecked(!checked);
        return;
    }
    // Unchecked, the fields keep their values but cannot be edited.
    m_page.serverGroup->setEnabled(checked);
}

void ServerSettings::showPassword(bool shown)
{
    m_page.serverPasswordField->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}
