#pragma once

#include <QObject>

class MainWindow;

// "Файл для сайта" (Img9, day mode): writes the day's website menu file
// through the core's SiteMenuFile and tells the user which file it wrote.
class SiteMenuActions : public QObject
{
    Q_OBJECT
public:
    SiteMenuActions(MainWindow &window, QObject *parent = nullptr);

    void Img9Click();

private:
    MainWindow &m_window;
};
