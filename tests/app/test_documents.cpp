// The paper forms from the window: "Создать печатную форму" on a day being
// edited, and the calculation cards of the dish list.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "pages/canteen/DishBaseArea.h"
#include "pages/canteen/TopBar.h"
#include "store/DayMenus.h"
#include "widgets/ActionButtons.h"
#include "widgets/TabBar.h"

#include <QDateEdit>
#include <QDir>
#include <QToolButton>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {
QString s(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

class WindowDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void printFormWritesTheKindsDocuments();
    void cardOfTheSelectedDish();

private:
    // A window editing the day of the main date, with the tiny base's figures.
    void openDay(MainWindow &w);
};

void WindowDocumentsTest::openDay(MainWindow &w)
{
    const QDate date = w.canteenPage()->topBar->DateEdit1->date();
    QCOMPARE(DayMenus(w.session()).createMenu(date), DayMenus::Outcome::Done);
    acknowledgeMessage(w);
    w.canteenPage()->KnopPokaz(1);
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
    QToolButton *img4 = w.canteenPage()->topBar->actions->button(4);
    QVERIFY(!img4->isHidden());
    {
        Answerer yes(w, true);
        click(img4);
        QCOMPARE(yes.questions.size(), 1);
        QVERIFY(yes.questions.at(0).startsWith(s("Создать меню на ") + day + s("?")));
    }
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Меню сформировано"));
    QVERIFY(!w.canteenPage()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
    const QString kindFolder = folder.path() + s("/base/") + day + s("/menu/Завтрак");
    QCOMPARE(QDir(kindFolder).entryList(QDir::Files, QDir::Name),
             (QStringList{s("Каши.html"), s("Меню.html"), s("Напитки.html"), s("Требование-накладная.html")}));
    QVERIFY(QFile::exists(folder.path() + s("/base/") + day + s("/excel/") + day + s("_Завтрак.xlsx")));
}

void WindowDocumentsTest::cardOfTheSelectedDish()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    click(w.canteenPage()->Rct_Dop_menu->tab(1));
    DishBaseArea *area = w.canteenPage()->dishBase;
    clickCell(area->SGBludSpis, 0, 2); // Каша овсяная: priced, 10 portions
    choose(area->PMBludSpis, "Выделенного блюда");
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Калькуляционная карточка сфорирована"));
    acknowledgeMessage(w);
    const QString date = Paths::dateText(w.canteenPage()->topBar->DateEdit1->date());
    QVERIFY(QFile::exists(folder.path() + s("/base/") + date + s("/calc/Завтрак/Каши/Каша овсяная.html")));

    // Каша манная has no portions once they are taken away.
    DishBase(w.session()).storePortions(kKind, kPorridges, kSemolina, QStringLiteral("0"));
    w.canteenPage()->reloadDishList(1);
    choose(area->PMBludSpis, "Всех блюд");
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().endsWith(s("не были расчитаны")));
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
}

QTEST_MAIN(WindowDocumentsTest)
#include "test_documents.moc"
