// nutrition: the calories and nutrients of each kind of a day against the daily need.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/nutrition/NutritionCheck.h"
#include "core/store/Paths.h"

#include <QDir>
#include <QTextStream>

namespace {

const QString kUsage = QStringLiteral("nutrition --day ДД.ММ.ГГГГ");

int runNutrition(const QStringList &args, TerminalDialogue &dialogue)
{
    // The arguments must be exactly "--day DATE" in that order. Anything else, including extra
    // arguments, is a usage error. CliArguments::options is not used here.
    if (args.size() != 2 || args.at(0) != QLatin1String("--day"))
        return CliArguments::wrongArguments(kUsage);
    const QString day = Paths::dateText(CliArguments::dateArgument(args.at(1)));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(day);
    const QList<KindNutrition> kinds = NutritionCheck(session).allKinds();
    // With no menu kinds, the command reports this and exits with 1 before any header is printed.
    if (kinds.isEmpty()) {
        dialogue.message(
            QStringLiteral("В базе нет видов меню: проверять нечего. Добавьте вид меню на странице настроек."));
        return 1;
    }
    TerminalStream out;
    // The header has 13 columns, and each row below builds 13 cells in the same order. A column
    // added to one list must be added to the other.
    const QStringList head = {QStringLiteral("Вид меню"), QStringLiteral("Прием пищи"), QStringLiteral("Возраст"),
                              QStringLiteral("Ккал"),     QStringLiteral("Б, г"),       QStringLiteral("Ж, г"),
                              QStringLiteral("У, г"),     QStringLiteral("Ккал, %"),    QStringLiteral("Б, %"),
                              QStringLiteral("Ж, %"),     QStringLiteral("У, %"),       QStringLiteral("Норма, %"),
                              QStringLiteral("Оценка")};
    out << head.join(QLatin1Char('\t')) << Qt::endl;
    using F = NutritionCheck;
    for (const KindNutrition &n : kinds) {
        // The meal and age cells are the texts of the norm entries chosen by the kind's setting.
        // Then come the four absolute amounts and the four share figures, all formatted by figure.
        // The row ends with the band text and the verdict.
        const QStringList cells = {n.kind,
                                   QString::fromUtf8(NutritionNorms::share(n.setting.meal).text),
                                   QString::fromUtf8(NutritionNorms::need(n.setting.age).text),
                                   F::figure(n.calories),
                                   F::figure(n.proteins),
                                   F::figure(n.fats),
                                   F::figure(n.carbohydrates),
                                   F::figure(n.caloriesShare()),
                                   F::figure(n.proteinsShare()),
                                   F::figure(n.fatsShare()),
                                   F::figure(n.carbohydratesShare()),
                                   n.bandText(),
                                   n.verdict()};
        out << cells.join(QLatin1Char('\t')) << Qt::endl;
    }
    return 0;
}

const CliCommand::Registration nutrition(
    QStringLiteral("nutrition"),
    QStringLiteral("nutrition --day ДАТА    калорийность и БЖУ видов меню дня, их доли в суточной норме\n"
                   "                          и оценка каждой по норме приёма пищи (таблица через табуляцию)"),
    runNutrition);

} // namespace
