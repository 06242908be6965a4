/*
 * Keeps the logo check box, the group it unlocks and the logo preview in step with the base's
 * UseLogo flag and logo file. show puts a stored state into the widgets without writing it back.
 * logoToggled writes the flag and puts the tick back if the write fails. chooseLogo stores a
 * picked file through Logo and then refreshes the preview.
 */
#include "app/pages/settings/LogoSettings.h"

#include "app/WindowServices.h"
#include "app/pages/SettingsPage.h"
#include "core/Session.h"
#include "core/settings/Logo.h"
#include "core/settings/SettingsEditor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

LogoSettings::LogoSettings(SettingsPage &page, WindowServices &window) : QObject(&page), m_page(page), m_window(window)
{
    // chooseLogo calls this through the page, and it treats an unset chooser or a cancelled
    // dialog, both giving an empty name, as no choice.
    m_page.chooseLogoFile = [this] {
        return QFileDialog::getOpenFileName(&m_page, QStringLiteral("Обзор ..."), QString(),
                                            QStringLiteral("*.jpg (*.jpg);;*.jpeg (*.jpeg)"));
    };
    connect(m_page.logoBox, &QCheckBox::toggled, this, &LogoSettings::logoToggled);
    connect(m_page.logoBrowseButton, &QPushButton::clicked, this, &LogoSettings::chooseLogo);
}

void LogoSettings::show(bool useLogo)
{
    {
        // Blocked so that setting the box from the base does not reach logoToggled and write the
        // flag again.
        const QSignalBlocker quiet(m_page.logoBox);
        m_page.logoBox->setChecked(useLogo);
    }
    m_page.logoGroup->setEnabled(useLogo);
    showLogo(useLogo);
}

void LogoSettings::logoToggled(bool checked)
{
    bool written = false;
    m_window.run([&] { written = SettingsEditor(m_window.session()).setFlag(SettingsEditor::Flag::UseLogo, checked); });
    if (!written) {
        // The tick is reverted with signals blocked, so the failed write is not retried through
        // logoToggled.
        const QSignalBlocker quiet(m_page.logoBox);
        m_page.logoBox->setChecked(!checked);
        return;
    }
    m_page.logoGroup->setEnabled(checked);
    showLogo(checked);
}

void LogoSettings::showLogo(bool shown)
{
    QPixmap picture;
    // Read afresh: a new logo has the same file name as the old one.
    QFile file(m_window.session().paths().logoFile());
    // When the logo is hidden or the file cannot be opened, the empty pixmap clears the preview.
    if (shown && file.open(QIODevice::ReadOnly))
        picture.loadFromData(file.readAll(), "JPG");
    m_page.logoPicture->setPixmap(picture);
    m_page.logoPicture->setVisible(shown);
}

void LogoSettings::chooseLogo()
{
    const QString chosen = m_page.chooseLogoFile ? m_page.chooseLogoFile() : QString();
    if (chosen.isEmpty())
        return;
    bool stored = false;
    m_window.run([&] { stored = Logo(m_window.session()).choose(chosen); });
    if (stored)
        showLogo(true);
}
