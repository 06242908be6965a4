#pragma once

#include <QObject>

class WindowServices;

// "Файл для сайта" (Img9, day mode): writes the day's website menu file
// through the core's SiteMenuFile and tells the user which file it wrote.
class SiteMenuActions : public QObject
{
    Q_OBJECT
public:
    SiteMenuActions(WindowServices &window, QObject *parent = nullptr);

    void writeSiteMenuFile();

private:
    WindowServices &m_window;
};
