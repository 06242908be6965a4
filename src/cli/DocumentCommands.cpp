// documents | cards: the paper forms of a day without the window.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/documents/CalculationCards.h"
#include "core/documents/DayDocuments.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QDir>
#include <QTextStream>

namespace {

using CliArguments::wrongArguments;

// Each command has its own usage text, since their options differ.
const QString kDocumentsUsage = QStringLiteral("documents --day ДД.ММ.ГГГГ --kind ВИД");
const QString kCardsUsage =
    QStringLiteral("cards --date ДД.ММ.ГГГГ --kind ВИД --section РАЗДЕЛ (--dish БЛЮДО | --chosen | --all) [--general]");

void printPaths(const QStringList &paths)
{
    // Paths are printed one per line with native separators, so a script can read them line by
    // line.
    TerminalStream out;
    for (const QString &path : paths)
        out << QDir::toNativeSeparators(path) << Qt::endl;
}

void selectKind(Session &session, const QString &kind)
{
    // The kind is checked against the open base before it is selected, so an unknown kind throws
    // with its name.
    CliArguments::requireKind(session, kind);
    session.selectKind(kind);
}

int runDocuments(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--kind")});
    if (!o || !o->contains(QStringLiteral("--day")) || !o->contains(QStringLiteral("--kind")))
        return wrongArguments(kDocumentsUsage);
    // The day name is the parsed date formatted back to text, checked before the Session is made.
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(day);
    selectKind(session, o->value(QStringLiteral("--kind")));
    const DayDocumentsResult result = DayDocuments(session).create(day);
    // Files are listed even when creation fails, so the ones made are still shown.
    printPaths(result.files);
    // Exit code 0 requires both a done result and an empty workbook failure; anything else is 1.
    return result.done && result.workbookFailure.isEmpty() ? 0 : 1;
}

int runCards(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString dish = QStringLiteral("--dish");
    const QString chosen = QStringLiteral("--chosen");
    const QString all = QStringLiteral("--all");
    const auto o = CliArguments::options(
        args, {QStringLiteral("--date"), QStringLiteral("--kind"), QStringLiteral("--section"), dish},
        {chosen, all, QStringLiteral("--general")});
    // The count must be exactly one. "--dish X --all" counts 2 and "--date ... --kind ...
    // --section ..." alone counts 0; both print usage.
    const int which = o ? int(o->contains(dish)) + int(o->contains(chosen)) + int(o->contains(all)) : 0;
    if (!o || which != 1 || !o->contains(QStringLiteral("--date")) || !o->contains(QStringLiteral("--kind")) ||
        !o->contains(QStringLiteral("--section")))
        return wrongArguments(kCardsUsage);
    const QString date = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--date"))));
    Session session(CliArguments::startFolder(), dialogue);
    // With --general the cards read the general base instead of the day base. The date is still
    // passed to the card writers.
    session.openBase(o->contains(QStringLiteral("--general")) ? QString() : date);
    const QString kind = o->value(QStringLiteral("--kind"));
    selectKind(session, kind);
    const QString section = o->value(QStringLiteral("--section"));
    // The section is checked against the sections of the chosen kind before it is selected.
    if (!session.sections(kind).contains(section))
        throw StoreError(QStringLiteral("Раздел «%1» не найден в виде меню «%2»").arg(section, kind));
    session.selectSection(section);

    CalculationCards cards(session);
    if (o->contains(chosen) || o->contains(all)) {
        // --chosen writes cards only for the chosen dishes; --all writes them for every dish in
        // the section.
        const QStringList written = o->contains(chosen) ? cards.writeChosenCards(date) : cards.writeAllCards(date);
        printPaths(written);
        // Any failed dish gives exit code 1, even when other cards were written and printed.
        if (!cards.failedDishes().isEmpty())
            return 1;
        if (!written.isEmpty())
            return 0;
        // Nothing written is a failure a script must see.
        dialogue.message(o->contains(chosen)
                             ? QStringLiteral("В разделе «%1» нет выбранных блюд: карточки не созданы.").arg(section)
                             : QStringLiteral("В разделе «%1» нет блюд с ценой за 1п и количеством порций: "
                                              "карточки не созданы.")
                                   .arg(section));
        return 1;
    }
    const QString name = o->value(dish);
    // The dish is found by its "Название" column in the dish table of this kind and section, so
    // the exact name is needed.
    const QString id = session.tables().findId(TableName{TableNames::dishTable(kind, section)},
                                               ColumnName{QStringLiteral("Название")}, name);
    if (id.isEmpty())
        throw StoreError(QStringLiteral("Блюдо «%1» не найдено в разделе «%2»").arg(name, section));
    // An empty path from writeCard means the card was not written: nothing is printed and the exit
    // code is 1.
    const QString path = cards.writeCard(date, id);
    printPaths(path.isEmpty() ? QStringList() : QStringList{path});
    return path.isEmpty() ? 1 : 0;
}

// Each registration adds its own help text to the shared command map.
const CliCommand::Registration
    documents(QStringLiteral("documents"),
              QStringLiteral("documents --day ДАТА --kind ВИД\n"
                             "                          создать печатные формы вида меню на день "
                             "(требование-накладная, меню-требования, меню, Excel)"),
              runDocuments);

const CliCommand::Registration
    cards(QStringLiteral("cards"),
          QStringLiteral("cards --date ДАТА --kind ВИД --section РАЗДЕЛ (--dish БЛЮДО | --chosen | --all) "
                         "[--general]\n"
                         "                          калькуляционные карточки блюд раздела (из базы дня или "
                         "общей базы)"),
          runCards);

} // namespace
