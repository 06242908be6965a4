/*
 * Makes the printable documents of one day for the session's current kind. create asks through
 * confirm and calls write only on "Да". write checks the names and recalculates, then writes the
 * requisition-invoice, one menu-requisition per section and the day menu, in that order, each
 * through a shared save step. The requisition's product order is carried into every
 * menu-requisition, and a workbook failure is kept in the result rather than ending the run.
 */
#include "core/documents/DayDocuments.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/ProgressEnd.h"
#include "core/calc/Recalculation.h"
#include "core/documents/DayMenuDocument.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentFile.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/MenuFragment.h"
#include "core/documents/MenuRequisition.h"
#include "core/documents/RequisitionInvoice.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"

bool DayDocuments::confirm(const QString &dateText)
{
    return m_session.dialogue().ask(QStringLiteral("Создать меню на ") + dateText + QStringLiteral("?") +
                                    QStringLiteral("\r") +
                                    QStringLiteral("Ранее созданное меню на эту дату будет удалено.") +
                                    QStringLiteral("\r") + QStringLiteral("Продолжить?"));
}

DayDocumentsResult DayDocuments::create(const QString &dateText)
{
    return confirm(dateText) ? write(dateText) : DayDocumentsResult{};
}

DayDocumentsResult DayDocuments::write(const QString &dateText)
{
    Dialogue &dialogue = m_session.dialogue();
    DayDocumentsResult result;
    const QString kind = m_session.state().kind;
    // Every name that becomes a file is checked before anything is written.
    DocumentPaths::checkNames(kind, m_session.sections(kind));
    // Runs after the name check, so a bad name stops the command before anything is recalculated,
    // and before the documents, so they read the recalculated tables.
    Recalculation(m_session).runSteps(QStringLiteral("010101"), kind, kind);

    const Paths &paths = m_session.paths();
    const DocumentContext c = DocumentContext::of(m_session, dateText);
    // The day's workbook is replaced in one step when the new one is done,
    // never removed first.
    DocumentFile::makeFolder(paths, DocumentPaths::excelFolder(paths, dateText));
    DocumentFile::makeFolder(paths, DocumentPaths::kindFolder(paths, dateText, kind));
    // documentFile checks the document name again, and the path is added to result.files only
    // after the write returns.
    const auto save = [&](const QString &document, const QString &text) {
        const QString path = DocumentPaths::documentFile(paths, dateText, kind, document);
        DocumentFile::write(path, text);
        result.files << path;
    };

    // A failed write ends the wait panel too.
    ProgressEnd progressEnd(dialogue);
    dialogue.progress(QStringLiteral("Создаем Требование-накладную"));
    const QueryResult requisition = GridLoader(m_session.db(), m_session.state())
                                        .requisition(SettingsEditor(m_session).storedSort(SortGrid::Requisition));
    save(QStringLiteral("Требование-накладная"), RequisitionInvoice::build(m_session, c, requisition));

    QStringList productOrder;
    // Column 0 of each requisition row, in the requisition's stored sort, is handed to every
    // menu-requisition.
    for (const QStringList &row : requisition.rows)
        productOrder << row.at(0);
    for (const QString &section : m_session.sections(kind)) {
        dialogue.progress(QStringLiteral("Создаем Меню-требование\rРаздел: ") + kind + QStringLiteral("\r") +
                          QStringLiteral("Подраздел: ") + section);
        save(section, MenuRequisition::build(m_session, c, section, productOrder));
    }

    // dayMenu reports a workbook failure through result.workbookFailure instead of throwing; the
    // workbook path is listed only when that stays empty, ahead of the menu file.
    const QString fragment = MenuFragment::dayMenu(m_session, c, QStringLiteral("\r"), 0, &result.workbookFailure);
    if (result.workbookFailure.isEmpty())
        result.files << DocumentPaths::workbookFile(paths, dateText, kind);
    save(QStringLiteral("Меню"), DayMenuDocument::build(c, fragment));

    // The wait panel is closed before the final message is shown.
    progressEnd.finish();
    QString done = QStringLiteral("Меню сформировано");
    if (!result.workbookFailure.isEmpty())
        done += QStringLiteral("\nФайл Excel не сохранён: ") + result.workbookFailure;
    dialogue.message(done);
    // Reached only when nothing above threw.
    result.done = true;
    return result;
}
