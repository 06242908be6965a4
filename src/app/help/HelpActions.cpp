/*
 * Creates the help action and its button and opens the guide. The constructor looks once for the
 * guide folder beside the executable. It adds an F1 action to the window and puts a button that
 * shares this action into the guard area. open() asks GuidePlace for the page, joins it to the
 * folder and checks that the file exists, then hands a local-file URL to the opener. Any failure
 * is reported through the window's message instead of being thrown.
 */
#include "app/help/HelpActions.h"

#include "app/Icons.h"
#include "app/MainWindow.h"
#include "app/help/GuideFolder.h"
#include "app/help/GuidePlace.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

// The default opener passes the URL to QDesktopServices::openUrl and returns its result. setOpener
// can replace it.
HelpActions::HelpActions(MainWindow &window, QWidget *guard)
    : QObject(&window), m_window(window), m_folder(GuideFolder::find(QCoreApplication::applicationDirPath())),
      m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    m_action = new QAction(Icons::get(QStringLiteral("help")), QStringLiteral("Справка"), &window);
    m_action->setObjectName(QStringLiteral("ActionHelp"));
    m_action->setShortcut(QKeySequence(Qt::Key_F1));
    // As a window shortcut on an action added to the window, F1 fires wherever the focus is inside
    // the window.
    m_action->setShortcutContext(Qt::WindowShortcut);
    m_action->setToolTip(QStringLiteral("Руководство пользователя об этом месте окна (F1)"));
    window.addAction(m_action);
    connect(m_action, &QAction::triggered, this, &HelpActions::open);

    // The button lives in the guard area, so it is disabled together with that area. The action is
    // a separate object shared by the button.
    m_button = new QToolButton(guard);
    m_button->setObjectName(QStringLiteral("ButtonHelp"));
    m_button->setDefaultAction(m_action);
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setAutoRaise(true);
    m_button->setFixedHeight(23);
}

void HelpActions::open()
{
    const QString page = GuidePlace::pageFor(m_window);
    const QString path = QDir(m_folder).filePath(page);
    // The empty-folder test comes first because QDir with an empty path would resolve the page
    // against the current directory. A stray "day.html" there would otherwise be opened.
    if (m_folder.isEmpty() || !QFileInfo::exists(path)) {
        m_window.showMessage(QStringLiteral("Руководство пользователя не найдено рядом с программой. "
                                            "Установите программу заново (пакет vedorin)."));
        return;
    }
    // When the opener fails, the message shows the full native path, so the user can open the file
    // by hand.
    if (!m_opener(QUrl::fromLocalFile(path)))
        m_window.showMessage(QStringLiteral("Не удалось открыть руководство пользователя: %1\n"
                                            "Откройте этот файл в браузере.")
                                 .arg(QDir::toNativeSeparators(path)));
}
