#pragma once

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;
class WindowServices;

// "Файл для сайта": the folder the website menu files go to and the branch
// ("Отд./корп") the file names, both kept in the general base whichever base
// is open. An empty folder: "food" in the start folder. Typed texts are
// stored on every edit, like the other fields.
class SiteFolderGroup : public QGroupBox
{
    Q_OBJECT
public:
    SiteFolderGroup(WindowServices &window, QWidget *parent = nullptr);

    QLineEdit *siteFolderField;
    QPushButton *siteFolderBrowseButton;
    QPushButton *siteFolderDefaultButton;
    QLineEdit *branchField; // the branch
    // Asks for the folder (empty: none chosen). The system's dialog unless a
    // test puts its own choice here.
    std::function<QString()> chooseFolder;

    // The stored folder and branch into the fields, the default folder as the field's hint.
    void reload();

private:
    void store(const QString &folder);
    WindowServices &m_window;
};
