#include "app/ration/RationActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/PrintActions.h"
#include "app/pages/canteen/TopBar.h"
#include "app/print/DocumentPrinter.h"
#include "app/ration/RationPeriodDialog.h"
#include "app/widgets/ActionButtons.h"
#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/documents/PrintableDocument.h"
#include "core/ration/RationFiles.h"
#include "core/ration/RationSettings.h"
#include "core/ration/RationSheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QUrl>

RationActions::RationActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(m_window.canteenPage()->topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == kButton)
            makeRationSheet();
    });
}

void RationActions::makeRationSheet()
{
    RationSettings::Choice choice;
    if (!m_window.run([&] { choice = RationSettings(GeneralBase(m_window.session()).db()).choice(); }))
        return;
    auto *dialog =
        new RationPeriodDialog(m_window.canteenPage()->topBar->dateField->date(), choice, m_window.canteenPage());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { makeSheet(dialog); });
    dialog->open();
}

void RationActions::makeSheet(RationPeriodDialog *dialog)
{
    const QDate from = dialog->from->date();
    const QDate to = dialog->to->date();
    const NutritionNorms::Age age =
        NutritionNorms::ageFromText(dialog->age->currentText()).value_or(NutritionNorms::Age::From7To11);
    QString wrong;
    const std::optional<RationSettings::Choice> typed = dialog->typedChoice(&wrong);
    if (!typed) {
        m_window.session().dialogue().message(
            QStringLiteral("Ведомость не составлена: %1 — не процент. Укажите число от 0 до 100.").arg(wrong));
        return;
    }
    QString page;
    m_window.runLocked([&] {
        {
            GeneralBase general(m_window.session());
            RationSettings settings(general.db());
            const RationSettings::Choice stored = settings.choice();
            if (stored.allowancePercent != typed->allowancePercent || stored.mealPercents != typed->mealPercents)
                settings.store(*typed);
        }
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
