// The paper forms from the window: "Создать печатную форму" on a day being
// edited, and the calculation cards of the dish list.

#include "CanteenDriver.h"
#include "PreviewCloser.h"
#include "PrintedPages.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/PrintActions.h"
#include "app/pages/canteen/TopBar.h"
#include "app/print/DocumentPrinter.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/TabBar.h"
#include "core/Translations.h"
#include "core/bases/DayMenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {
// Test texts are Cyrillic literals written as UTF-8; fromUtf8 makes them QString whatever the
// execution charset.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

// Each test builds its own TestFolder and MainWindow on the stack, so both are gone when the test
// returns and no window carries over.
class WindowDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printFormWritesTheKindsDocuments();
    void cardOfTheSelectedDish();
    void printPreviewShowsTheDocumentsPages();
    void previewPrintsThePagesTheCommandLineWrites();
    void textFieldsMenuIsRussian();
    void foldersOpenInTheFileManagerOnceTheyExist();

private:
    // A window editing the day of the main date, with the tiny base's figures.
    void openDay(MainWindow &w);
};

// The Russian translations are installed once for all tests; textFieldsMenuIsRussian and the print
// dialog buttons depend on them.
void WindowDocumentsTest::initTestCase()
{
    // As the window program does at start.
    QVERIFY(installTranslations());
}

void WindowDocumentsTest::openDay(MainWindow &w)
{
    // Uses the date already in the date field, so the day opened is the one the window starts on.
    const QDate date = w.canteenPage()->topBar->dateField->date();
    QCOMPARE(DayMenus(w.session()).createMenu(date), DayMenus::Outcome::Done);
    acknowledgeMessage(w);
    // createMenu ran outside the window, so its message is acknowledged and the action buttons are
    // shown again before button 3 opens the day.
    w.canteenPage()->showActionButtons(1);
    click(w.canteenPage()->topBar->actions->button(3));
    QVERIFY(w.session().state().isDayMode());
}

void WindowDocumentsTest::printFormWritesTheKindsDocuments()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    openDay(w);
    const QString day = w.session().state().dayDate;
    QToolButton *documentsButton = w.canteenPage()->topBar->actions->button(4);
    QVERIFY(!documentsButton->isHidden());
    {
        // The answerer replies yes to the single confirmation, which must name the day being
        // edited.
        Answerer yes(w, true);
        click(documentsButton);
        QCOMPARE(yes.questions.size(), 1);
        QVERIFY(yes.questions.at(0).startsWith(s("Создать меню на ") + day + s("?")));
    }
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Меню сформировано"));
    // While the message is shown the canteen page stays disabled; acknowledging it enables the
    // page again.
    QVERIFY(!w.canteenPage()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
    const QString kindFolder = folder.path() + s("/base/") + day + s("/menu/Завтрак");
    // Sorted by name, the Завтрак folder holds exactly these four documents and no others.
    QCOMPARE(QDir(kindFolder).entryList(QDir::Files, QDir::Name),
             (QStringList{s("Каши.html"), s("Меню.html"), s("Напитки.html"), s("Требование-накладная.html")}));
    // The spreadsheet sits in the day's excel folder, named after the day and the kind.
    QVERIFY(QFile::exists(folder.path() + s("/base/") + day + s("/excel/") + day + s("_Завтрак.xlsx")));
}

void WindowDocumentsTest::cardOfTheSelectedDish()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    click(w.canteenPage()->areaTabBar->tab(1));
    DishBaseArea *area = w.canteenPage()->dishBase;
    // Column 2 of row 0 selects Каша овсяная, which writeFigures priced with 10 portions, so its
    // card can be calculated.
    clickCell(area->dishGrid, 0, 2); // Каша овсяная: priced, 10 portions
    choose(area->dishMenu, "Выделенного блюда");
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Калькуляционная карточка сфорирована"));
    acknowledgeMessage(w);
    const QString date = Paths::dateText(w.canteenPage()->topBar->dateField->date());
    QVERIFY(QFile::exists(folder.path() + s("/base/") + date + s("/calc/Завтрак/Каши/Каша овсяная.html")));

    // Каша манная has no portions once they are taken away.
    DishBase(w.session()).storePortions(kKind, kPorridges, kSemolina, QStringLiteral("0"));
    w.canteenPage()->reloadDishList(1);
    choose(area->dishMenu, "Всех блюд");
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().endsWith(s("не были расчитаны")));
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
}

// Records the addresses the window asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the handler, in order.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the slot name given to setUrlHandler, so it has to stay a
    // slot named open.
    void open(const QUrl &url) { opened << url; }
};

// The text the hidden print window's browser holds.
QString printedText()
{
    // The print window is found as a top-level widget named Form holding a QWebEngineView named
    // WebBrowser; with no such browser the result is empty.
    QWebEngineView *browser = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("Form"))
            browser = top->findChild<QWebEngineView *>(QStringLiteral("WebBrowser"));
    }
    if (!browser)
        return QString();
    QString text;
    bool done = false;
    // toPlainText answers through a callback, so the text is waited for for up to 10 seconds; on
    // timeout an empty string is returned.
    browser->page()->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, 10000) ? text : QString();
}

void WindowDocumentsTest::printPreviewShowsTheDocumentsPages()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    openDay(w);
    PopupMenu *print = w.canteenPage()->topBar->printMenu;
    DocumentPrinter *printer = w.canteenPage()->printActions->printer();

    // Before the menu is formed, printing a document only reports that no menu exists.
    choose(print, "Требование-накладная");
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Вы не сформировали меню"));
    acknowledgeMessage(w);

    {
        Answerer yes(w, true);
        click(w.canteenPage()->topBar->actions->button(4));
    }
    acknowledgeMessage(w);

    // A file the browser cannot load: said so, no preview, the window usable.
    const QString gone = folder.path() + s("/base/нет такого.html");
    QSignalSpy failed(printer, &DocumentPrinter::loadFailed);
    // Loading a file that does not exist emits loadFailed; the wait allows up to 60 seconds for
    // the browser to give up.
    printer->print(gone);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 60000);
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(),
             s("Не удалось открыть документ %1. Сформируйте меню заново и попробуйте ещё раз.").arg(gone));
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());

    // A document well over 2 MB opens from its file like any other, in its
    // own code page, and the preview draws at the print resolution.
    const QString path =
        folder.path() + s("/base/") + w.session().state().dayDate + s("/menu/Завтрак/Требование-накладная.html");
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // 3 * 1024 * 1024 characters inside an HTML comment make the file well over 2 MB without
    // changing what is printed.
    file.write("<!-- " + QByteArray(3 * 1024 * 1024, 'x') + " -->");
    file.close();
    // The closer reports the pages and resolution of the preview it saw; they are read once
    // previewClosed has fired.
    PreviewCloser closer;
    QSignalSpy closed(printer, &DocumentPrinter::previewClosed);
    choose(print, "Требование-накладная");
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 60000);
    QVERIFY2(closer.pages >= 1, qPrintable(QString::number(closer.pages)));
    QCOMPARE(closer.dpi, DocumentPrinter::kResolutionDpi);
    QCOMPARE(DocumentPrinter::kResolutionDpi, 300);
    QVERIFY(printedText().contains(s("ТРЕБОВАНИЕ-НАКЛАДНАЯ")));
    // loadFailed still counts one, the missing file: the large document loaded without a failure
    // or a message.
    QVERIFY(failed.size() == 1 && !messageShown(w));
}

void WindowDocumentsTest::previewPrintsThePagesTheCommandLineWrites()
{
    // The command line renderer is found through this variable, so without it the test is skipped.
    if (qEnvironmentVariableIsEmpty("VEDORIN_TEST_BINARY_DIR"))
        QSKIP("VEDORIN_TEST_BINARY_DIR not set");
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    openDay(w);
    {
        Answerer yes(w, true);
        click(w.canteenPage()->topBar->actions->button(4));
    }
    acknowledgeMessage(w);
    DocumentPrinter *printer = w.canteenPage()->printActions->printer();
    const QString kindFolder = folder.path() + s("/base/") + w.session().state().dayDate + s("/menu/Завтрак/");
    QTemporaryDir out;
    // The requisition-invoice, a section's menu-requisition and the day's menu.
    const QList<const char *> documents{"Требование-накладная", "Каши", "Меню"};
    for (int n = 0; n < documents.size(); ++n) {
        const char *document = documents.at(n);
        const QString reference = out.filePath(s(document) + s(".pdf"));
        // The reference PDF comes from the command line renderer; the preview's printout must
        // match it page for page.
        QVERIFY(PrintedPages::renderWithCommandLine(kindFolder + s(document) + s(".html"), reference));
        // Typed into the print dialog key by key: a Latin name.
        const QString printed = out.filePath(QStringLiteral("printed-%1.pdf").arg(n));
        // The preview printer prints into the given file and records the preview pages, the
        // preview actions and the print dialog buttons.
        PrintedPages::PreviewPrinter paper(printed);
        QSignalSpy closed(printer, &DocumentPrinter::previewClosed);
        choose(w.canteenPage()->topBar->printMenu, document);
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 60000);
        const QString differs = PrintedPages::differences(printed, reference);
        QVERIFY2(differs.isEmpty(), qPrintable(s(document) + s(": ") + differs));
        // Text stays text: a PDF file gets the document's own PDF, not pictures.
        QVERIFY(!PrintedPages::textOf(reference).isEmpty());
        QCOMPARE(PrintedPages::textOf(printed), PrintedPages::textOf(reference));
        QCOMPARE(paper.previewPages, PrintedPages::pagesOf(reference).size());
        QVERIFY(paper.previewActions.contains(s("Печать")));
        // The dialog buttons carry Qt's accelerator ampersands, so they are compared with them.
        QVERIFY2(paper.dialogButtons.contains(s("&Печать")) && paper.dialogButtons.contains(s("Отмена")) &&
                     paper.dialogButtons.contains(s("&Параметры >>")),
                 qPrintable(paper.dialogButtons.join(s(", "))));
    }
    QVERIFY(!messageShown(w) && w.canteenPage()->isEnabled());
}

void WindowDocumentsTest::textFieldsMenuIsRussian()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(w.canteenPage()->areaTabBar->tab(1)); // "База блюд"
    QLineEdit *field = w.canteenPage()->dishBase->searchField;
    QVERIFY(field->isVisible() && field->isEnabled());
    QStringList texts;
    // Every 20 ms the timer looks for an active popup menu, records its item texts without the
    // shortcut after the tab, and closes the menu.
    QTimer reader;
    connect(&reader, &QTimer::timeout, &reader, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);
            menu->close();
        }
    });
    reader.start(20);
    // A right-click as the platform delivers it: press, the menu event, release.
    const QPoint at = field->rect().center();
    // Press, context menu event and release are sent in the order the platform delivers a
    // right-click, so the field opens its standard menu.
    QTest::mousePress(field, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    QTest::mouseRelease(field, Qt::RightButton, {}, at);
    QTRY_VERIFY(!texts.isEmpty());
    // These three items come from Qt's own translations; they prove installTranslations took
    // effect.
    for (const char *russian : {"&Отменить действие", "&Копировать", "Выделить всё"})
        QVERIFY2(texts.contains(s(russian)), qPrintable(texts.join(s(", "))));
}

void WindowDocumentsTest::foldersOpenInTheFileManagerOnceTheyExist()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    openDay(w);
    UrlRecorder recorder;
    // Local file URLs now go to the recorder instead of the file manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    PopupMenu *print = w.canteenPage()->topBar->printMenu;
    const QString day = w.session().state().dayDate;

    // Until the calc folder exists, the window reports a message starting with Папки and opens
    // nothing.
    choose(print, "калькуляция");
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().startsWith(s("Папки ")));
    acknowledgeMessage(w);
    QVERIFY(recorder.opened.isEmpty());

    const QString excel = folder.path() + s("/base/") + day + s("/excel");
    QVERIFY(QDir().mkpath(excel));
    choose(print, "файлы Excel");
    QVERIFY(!messageShown(w));
    // Once the excel folder exists, it is opened exactly once, with no message shown.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(excel)});
    // The handler points at the stack recorder, so it is removed before the recorder goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QTEST_MAIN(WindowDocumentsTest)
#include "test_documents.moc"
