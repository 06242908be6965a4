#pragma once

#include <QObject>

class SettingsPage;
class WindowServices;
struct BaseSettings;

// The server group of the settings page: "Использовать сервер" unlocks the
// address, port, login and password fields; the password shows only while
// its eye is pressed, and what was typed into the fields goes to the secret
// store once they are left, not at every key.
class ServerSettings : public QObject
{
    Q_OBJECT
public:
    ServerSettings(SettingsPage &page, WindowServices &window);

    // The base's server settings into the group.
    void show(const BaseSettings &settings);
    void flushPassword();

private:
    void CheckBoxSet2Change(bool checked);
    // Image4MouseDown / Image4MouseUp.
    void showPassword(bool shown);

    SettingsPage &m_page;
    WindowServices &m_window;
};
