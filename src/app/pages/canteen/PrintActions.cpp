/*
 * Connects the print button (action 5), the print popup's folder entries and the rebuilt
 * "Печатать" submenu to printing and folder opening. A printed entry's text, the date box's date
 * and the session's kind resolve through PrintableDocument::path to a file. That file goes to the
 * owned DocumentPrinter only if it exists, and the printer's load and write failures come back as
 * messages. Folder entries build the day's folder path from DocumentPaths and open it in the
 * desktop's file manager, or report that the folder does not exist yet.
 */
#include "app/pages/canteen/PrintActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/print/DocumentPrinter.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/PrintableDocument.h"
#include "core/store/Paths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

PrintActions::PrintActions(CanteenPage &page) : QObject(&page), m_page(page), m_printer(new DocumentPrinter(this))
{
    TopBar *top = m_page.topBar;
    connect(top->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 5)
            openPrintMenu();
    });
    PopupMenu *menu = top->printMenu;
    connect(menu->entry(QStringLiteral("меню")), &QAction::triggered, this, &PrintActions::openKindFolder);
    connect(menu->entry(QStringLiteral("калькуляция")), &QAction::triggered, this, &PrintActions::openCardFolder);
    connect(menu->entry(QStringLiteral("файлы Excel")), &QAction::triggered, this, &PrintActions::openWorkbookFolder);
    // The entries of "Печатать" are made again with every list of sections.
    connect(menu->entry(QStringLiteral("Печатать"))->menu(), &QMenu::triggered, this,
            [this](QAction *entry) { MenuPrint(entry->text()); });
    connect(m_printer, &DocumentPrinter::loadFailed, this,
            [this](const QString &path) { m_page.window().showMessage(PrintableDocument::notOpened(path)); });
    connect(m_printer, &DocumentPrinter::fileNotWritten, this, [this](const QString &path) {
        m_page.window().showMessage(
            QStringLiteral("Файл %1 не записан. Выберите другую папку и напечатайте снова.").arg(path));
    });
}

QString PrintActions::dateText() const
{
    return Paths::dateText(m_page.topBar->dateField->date());
}

void PrintActions::openPrintMenu()
{
    TopBar *top = m_page.topBar;
    const QWidget *group = top->actions;
    // The button is used only for its height: the popup sits two button heights plus 30 below the
    // group's top. For a group at (10, 40) and a 24-high button, the point is (110, 118) in the
    // top bar, then mapped to global coordinates.
    const QToolButton *printButton = top->actions->button(5);
    // Below the icon row, 100 to the right of the group's left edge.
    top->printMenu->popup(top->mapToGlobal(QPoint(group->x() + 100, group->y() + 2 * printButton->height() + 30)));
}

void PrintActions::MenuPrint(const QString &entryText)
{
    Session &session = m_page.window().session();
    // The file is looked up under the session's kind, whereas the folder commands below use the
    // kind box's text.
    const QString path = PrintableDocument::path(session.paths(), dateText(), session.state().kind, entryText);
    // A document that has not been made yet is not printed, and the message says so.
    if (!PrintableDocument::exists(path)) {
        m_page.window().showMessage(PrintableDocument::notMade());
        return;
    }
    m_printer->print(path);
}

void PrintActions::openFolder(const QString &folder)
{
    // isDir is false both for a path that does not exist and for a path that is a file.
    if (!QFileInfo(folder).isDir()) {
        m_page.window().showMessage(QStringLiteral("Папки %1 ещё нет: в неё пока ничего не сохранялось.")
                                        .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void PrintActions::openKindFolder()
{
    Session &session = m_page.window().session();
    // The kind and card folders come from the combo boxes' current texts and open inside
    // window.run; the workbook folder depends only on the date and opens directly.
    m_page.window().run([&] {
        openFolder(DocumentPaths::kindFolder(session.paths(), dateText(), m_page.topBar->kindBox->currentText()));
    });
}

void PrintActions::openCardFolder()
{
    Session &session = m_page.window().session();
    m_page.window().run([&] {
        openFolder(DocumentPaths::cardFolder(session.paths(), dateText(), m_page.topBar->kindBox->currentText(),
                                             m_page.topBar->sectionBox->currentText()));
    });
}

void PrintActions::openWorkbookFolder()
{
    openFolder(DocumentPaths::excelFolder(m_page.window().session().paths(), dateText()));
}
