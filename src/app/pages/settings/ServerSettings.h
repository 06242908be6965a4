#pragma once

#include <QObject>

class QCheckBox;
class QToolButton;
class SettingsPage;
class WindowServices;
struct BaseSettings;
struct PublicationTls;

// The server group of the settings page: "Использовать сервер" unlocks the
// address, port, login and password fields; the password shows only while
// its eye is pressed, and what was typed into the fields goes to the secret
// store once they are left, not at every key. "Защищённое соединение (TLS)"
// and the certificate the server's is checked against live in the start
// folder's vedorin.ini, not in the base.
class ServerSettings : public QObject
{
    Q_OBJECT
public:
    ServerSettings(SettingsPage &page, WindowServices &window);

    // The base's server settings into the group.
    void show(const BaseSettings &settings);
    void flushPassword();

private:
    void serverToggled(bool checked);
    // The eye button pressed and released.
    void showPassword(bool shown);
    void makeTlsRow();
    void showTls();
    // Writes the choice to vedorin.ini; false (and said) when it cannot.
    bool writeTls(const PublicationTls &tls);
    void chooseCertificate();

    SettingsPage &m_page;
    WindowServices &m_window;
    QCheckBox *m_tls = nullptr;
    QToolButton *m_certificate = nullptr;
};
