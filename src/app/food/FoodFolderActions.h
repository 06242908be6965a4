#pragma once

#include <QObject>
#include <QString>
#include <functional>

class WindowServices;

// "Папка food" (general base): writes the typical menu, the meal calendar and
// the resource index of the main date's year into the folder of the website
// files through the core, tells which files it wrote and opens the folder.
class FoodFolderActions : public QObject
{
    Q_OBJECT
public:
    static constexpr int kButton = 12;

    FoodFolderActions(WindowServices &window, QObject *parent = nullptr);
    void writeFoodFolder();

    // Opens a folder in the file manager; a test puts its own here.
    std::function<void(const QString &folder)> openFolder;

private:
    WindowServices &m_window;
};
