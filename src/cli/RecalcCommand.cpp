// recalc: the whole-base recalculation of the general base or of one day's base.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/calc/Recalculation.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <optional>

namespace {

const QString kUsage = QStringLiteral("recalc [--day ДД.ММ.ГГГГ] [--kind ВИД] [--steps XXXXXX]");

struct RecalcOptions
{
    QString day;  // date text of the day base; empty: the general base
    QString kind; // empty: every kind
    QString steps = QStringLiteral("111101");
};

// Each option takes one non-empty value, once; anything else is a usage
// error (nullopt).
std::optional<RecalcOptions> parse(const QStringList &args)
{
    RecalcOptions options;
    QStringList seen;
    for (int i = 0; i < args.size(); i += 2) {
        const QString &name = args.at(i);
        if (i + 1 >= args.size() || seen.contains(name) || args.at(i + 1).isEmpty())
            return std::nullopt;
        seen << name;
        const QString &value = args.at(i + 1);
        if (name == QLatin1String("--day"))
            options.day = Paths::dateText(CliArguments::dateArgument(value));
        else if (name == QLatin1String("--kind"))
            options.kind = value;
        else if (name == QLatin1String("--steps"))
            options.steps = value;
        else
            return std::nullopt;
    }
    // Anchored to the whole text: "$" alone would let a trailing line break through.
    static const QRegularExpression sixFlags(QRegularExpression::anchoredPattern(QStringLiteral("[01]{6}")));
    if (!sixFlags.match(options.steps).hasMatch())
        throw StoreError(QStringLiteral("Неверные шаги пересчёта «%1»: укажите шесть знаков 0 или 1, например 111101")
                             .arg(options.steps));
    return options;
}

int runRecalc(const QStringList &args, TerminalDialogue &dialogue)
{
    const std::optional<RecalcOptions> options = parse(args);
    if (!options)
        return CliArguments::wrongArguments(kUsage);
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(options->day);
    if (!options->kind.isEmpty())
        CliArguments::requireKind(session, options->kind);
    const QStringList kinds = session.kinds();
    // The requisition is recomputed for one kind: the one named, else the first.
    const QString currentKind = options->kind.isEmpty() ? kinds.value(0) : options->kind;
    Recalculation(session).runSteps(options->steps, options->kind, currentKind);
    TerminalStream() << "Пересчёт выполнен: " << QDir::toNativeSeparators(session.db().path()) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    recalc(QStringLiteral("recalc"),
           QStringLiteral("recalc [--day ДАТА] [--kind ВИД] [--steps XXXXXX]\n"
                          "                          пересчитать общую базу или базу дня (шаги по умолчанию 111101)"),
           runRecalc);

} // namespace
