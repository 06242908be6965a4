#pragma once

#include <QString>

class MainWindow;

// The page of the user's guide about where the user is in the window: an
// open panel first, then the page (and on the settings page the group that
// has the keyboard), the mode and the canteen page's tab.
class GuidePlace
{
public:
    // The page's file name inside the guide's folder ("day.html").
    static QString pageFor(MainWindow &window);

private:
    static QString panelPage(MainWindow &window);
    static QString settingsPage(const MainWindow &window);
    static QString canteenPage(MainWindow &window);
};
