#include "RationActions.h"

#include "MainWindow.h"
#include "RationPeriodDialog.h"
#include "documents/PrintableDocument.h"
#include "pages/CanteenPage.h"
#include "pages/canteen/PrintActions.h"
#include "pages/canteen/TopBar.h"
#include "print/DocumentPrinter.h"
#include "ration/RationFiles.h"
#include "ration/RationSheet.h"
#include "widgets/ActionButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QUrl>

RationActions::RationActions(MainWindow &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(m_window.canteenPage()->topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == kButton)
            Img11Click();
    });
}

void RationActions::Img11Click()
{
    auto *dialog = new RationPeriodDialog(m_window.canteenPage()->topBar->DateEdit1->date(), m_window.canteenPage());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        makeSheet(dialog->from->date(), dialog->to->date(),
                  NutritionNorms::ageFromText(dialog->age->currentText()).value_or(NutritionNorms::Age::From7To11));
    });
    dialog->open();
}

void RationActions::makeSheet(const QDate &from, const QDate &to, NutritionNorms::Age age)
{
    QString page;
    m_window.canteenPage()->runLocked([&] {
        const std::optional<RationSheet> sheet = RationSheetBuilder(m_window.session()).build(from, to, age);
        if (sheet)
            page = RationFiles(m_window.session()).write(*sheet).page;
    });
    if (page.isEmpty())
        return;
    m_lastPage = page;
    if (PrintableDocument::exists(page))
        m_window.canteenPage()->printActions->printer()->print(page);
}
