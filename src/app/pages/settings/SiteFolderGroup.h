#pragma once

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;
class WindowServices;

// "Файл для сайта": the folder the website menu files go to, kept in the
// general base whichever base is open. Empty: the folder "food" in the start
// folder. Typed paths are stored on every edit, like the other fields.
class SiteFolderGroup : public QGroupBox
{
    Q_OBJECT
public:
    SiteFolderGroup(WindowServices &window, QWidget *parent = nullptr);

    QLineEdit *EditSite;
    QPushButton *ButtonSiteObzor;
    QPushButton *ButtonSiteDefault;
    // Asks for the folder (empty: none chosen). The system's dialog unless a
    // test puts its own choice here.
    std::function<QString()> chooseFolder;

    // The stored folder into the field, the default as the field's hint.
    void reload();

private:
    void store(const QString &folder);
    WindowServices &m_window;
};
