#pragma once

#include <QObject>

class SettingsPage;
class WindowServices;

// The logo group of the settings page: "Вставлять лого в меню" unlocks
// "Обзор ...", which takes a picture as the logo, and the logo is shown
// while it is used.
class LogoSettings : public QObject
{
    Q_OBJECT
public:
    LogoSettings(SettingsPage &page, WindowServices &window);

    // Whether the base uses its logo, into the group.
    void show(bool useLogo);

private:
    void logoToggled(bool checked);
    void chooseLogo();
    void showLogo(bool shown);

    SettingsPage &m_page;
    WindowServices &m_window;
};
