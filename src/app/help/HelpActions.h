#pragma once

#include <QObject>
#include <QString>
#include <functional>

class MainWindow;
class QAction;
class QToolButton;
class QUrl;
class QWidget;

// F1 and the button "Справка": the user's guide opened at the page about
// where the user is (GuidePlace), in the desktop's own browser from the
// guide's HTML on disk, so no network is needed.
class HelpActions : public QObject
{
    Q_OBJECT
public:
    // Opens a page's address; false when nothing could open it.
    using Opener = std::function<bool(const QUrl &)>;

    // `guard`: the area disabled while the window is held, where the button
    // goes; F1 serves the whole window, panels included.
    HelpActions(MainWindow &window, QWidget *guard);

    QToolButton *button() const { return m_button; }
    // The guide's folder; found beside the program unless set.
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }
    // The desktop's browser unless set (the tests set their own).
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    void open();

private:
    MainWindow &m_window;
    QAction *m_action;
    QToolButton *m_button;
    QString m_folder;
    Opener m_opener;
};
