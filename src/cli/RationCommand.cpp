// ration: the ration control sheet of a period; ration-settings: its allowance and meal shares;
// children: the children fed by a kind on a day.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/ration/ChildrenFed.h"
#include "core/ration/RationDocument.h"
#include "core/ration/RationFiles.h"
#include "core/ration/RationSettings.h"
#include "core/ration/RationSheet.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QTextStream>

namespace {

const QString kRationUsage = QStringLiteral("ration --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ [--age 7-11|12+] [--out ПАПКА]");
const QString kSettingsUsage =
    QStringLiteral("ration-settings [--allowance ПРОЦЕНТ] [--meal ПРИЁМ --share ПРОЦЕНТ] [--default]");
const QString kChildrenUsage = QStringLiteral("children --day ДД.ММ.ГГГГ --kind ВИД [--count ЧИСЛО | --default]");

// An absent or empty --age means 7-11. "12+" must match exactly. Any other text gives nullopt,
// which the caller treats as a usage error.
std::optional<NutritionNorms::Age> ageArgument(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("7-11"))
        return NutritionNorms::Age::From7To11;
    if (text == QLatin1String("12+"))
        return NutritionNorms::Age::From12;
    return std::nullopt;
}

void printSheet(const RationSheet &sheet)
{
    // The header is "Группа", then one column per day of the sheet, then the average, the norm and
    // the deviation. Each row below follows the same order.
    TerminalStream out;
    QStringList head = {QStringLiteral("Группа")};
    for (const QDate &day : sheet.days)
        head << Paths::dateText(day);
    head << QStringLiteral("В среднем") << QStringLiteral("Норма") << QStringLiteral("Отклонение, %");
    out << head.join(QLatin1Char('\t')) << Qt::endl;
    for (const RationRow &row : sheet.rows) {
        QStringList cells = {row.name};
        // Each day's amount and the average are formatted by RationSheet::figure according to the
        // row's pieces flag.
        for (const double amount : row.days)
            cells << RationSheet::figure(amount, row.pieces);
        cells << RationSheet::figure(row.average, row.pieces);
        cells << RationDocument::normText(row);
        // The deviation cell gets " !" appended when row.flagged() is true.
        cells << RationDocument::deviationText(row) + (row.flagged() ? QStringLiteral(" !") : QString());
        out << cells.join(QLatin1Char('\t')) << Qt::endl;
    }
}

int runRation(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(
        args, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--age"), QStringLiteral("--out")});
    // --from and --to are required; --age and --out may be left out.
    if (!o || !o->contains(QStringLiteral("--from")) || !o->contains(QStringLiteral("--to")))
        return CliArguments::wrongArguments(kRationUsage);
    const std::optional<NutritionNorms::Age> age = ageArgument(o->value(QStringLiteral("--age")));
    if (!age)
        return CliArguments::wrongArguments(kRationUsage);
    const QDate from = CliArguments::dateArgument(o->value(QStringLiteral("--from")));
    const QDate to = CliArguments::dateArgument(o->value(QStringLiteral("--to")));
    // Equal dates pass and give a one-day period; only an end before the start is refused.
    if (to < from) {
        dialogue.message(QStringLiteral("Начало периода позже его конца: выберите период заново."));
        return 1;
    }
    // A given --out is resolved against the current folder. Otherwise an empty string is passed on
    // to RationFiles::write.
    const QString out = o->contains(QStringLiteral("--out"))
                            ? QDir(QDir::currentPath()).absoluteFilePath(o->value(QStringLiteral("--out")))
                            : QString();
    Session session(CliArguments::startFolder(), dialogue);
    // The ration sheet always reads the general base, hence the empty day.
    session.openBase(QString());
    const std::optional<RationSheet> sheet = RationSheetBuilder(session).build(from, to, *age);
    // Without a sheet the command ends with 1, before any file is written or any table printed.
    if (!sheet)
        return 1;
    // The files are written before the table is printed. The table goes to stdout and the two file
    // paths to stderr, so stdout holds only the tab-separated table.
    const RationFiles::Written written = RationFiles(session).write(*sheet, out);
    printSheet(*sheet);
    QTextStream err(stderr);
    err << QDir::toNativeSeparators(written.workbook) << Qt::endl << QDir::toNativeSeparators(written.page) << Qt::endl;
    return 0;
}

std::optional<NutritionNorms::Meal> mealArgument(const QString &text)
{
    // The meal text is trimmed and lowercased before lookup. NotChecked is refused even though it
    // is a known meal, so only checked meals can get a share.
    const std::optional<NutritionNorms::Meal> meal = NutritionNorms::mealFromText(text.trimmed().toLower());
    if (meal && *meal != NutritionNorms::Meal::NotChecked)
        return meal;
    return std::nullopt;
}

// This lists the accepted meals, in the order of RationSettings::meals(), for the unknown-meal
// message.
QString mealsText()
{
    QStringList texts;
    for (const NutritionNorms::Meal meal : RationSettings::meals())
        texts << QString::fromUtf8(NutritionNorms::share(meal).text);
    return texts.join(QStringLiteral(", "));
}

// A percent option's value, or a clear refusal naming it.
std::optional<double> percentArgument(const QString &option, const QString &text)
{
    // A bad value throws instead of returning nullopt. The result therefore always holds a value,
    // and the callers dereference it directly.
    const std::optional<double> percent = RationSettings::parsePercent(text);
    if (!percent)
        throw StoreError(QStringLiteral("Неверное число «%1» в %2: укажите процент от 0 до 100.").arg(text, option));
    return percent;
}

void printSettings(const RationSettings::Choice &choice)
{
    // The output is the allowance line first, then one line per meal in RationSettings::meals()
    // order, each as a label, a tab and the figure.
    QTextStream out(stdout);
    out << QStringLiteral("Допустимое отклонение, %\t") << RationSheet::figure(choice.allowancePercent, false)
        << Qt::endl;
    for (const NutritionNorms::Meal meal : RationSettings::meals())
        out << QString::fromUtf8(NutritionNorms::share(meal).text) << QStringLiteral(", %\t")
            << RationSheet::figure(choice.mealPercent(meal), false) << Qt::endl;
}

int runRationSettings(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(
        args, {QStringLiteral("--allowance"), QStringLiteral("--meal"), QStringLiteral("--share")},
        {QStringLiteral("--default")});
    // --meal and --share must come together, and --default must stand alone. For example,
    // "--default --allowance 7" has size 2 and is a usage error.
    if (!o || o->contains(QStringLiteral("--meal")) != o->contains(QStringLiteral("--share")) ||
        (o->contains(QStringLiteral("--default")) && o->size() > 1))
        return CliArguments::wrongArguments(kSettingsUsage);
    std::optional<NutritionNorms::Meal> meal;
    if (o->contains(QStringLiteral("--meal"))) {
        // The meal is checked before the base is opened, so an unknown meal fails without opening
        // it.
        meal = mealArgument(o->value(QStringLiteral("--meal")));
        if (!meal)
            throw StoreError(QStringLiteral("Неизвестный приём пищи «%1»: укажите один из: %2.")
                                 .arg(o->value(QStringLiteral("--meal")), mealsText()));
    }
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(QString());
    RationSettings settings(session.db());
    // --default starts from a default-constructed Choice; otherwise the stored choice is loaded.
    // The given allowance and meal share are then applied on top, leaving the other values as they
    // were.
    RationSettings::Choice choice =
        o->contains(QStringLiteral("--default")) ? RationSettings::Choice{} : settings.choice();
    if (o->contains(QStringLiteral("--allowance")))
        choice.allowancePercent =
            *percentArgument(QStringLiteral("--allowance"), o->value(QStringLiteral("--allowance")));
    if (meal)
        choice.mealPercents[*meal] = *percentArgument(QStringLiteral("--share"), o->value(QStringLiteral("--share")));
    // With no options nothing is stored, and the command only prints the current settings.
    if (!o->isEmpty())
        settings.store(choice);
    // The choice is read back from the settings after storing, so the output shows what the base
    // now holds.
    printSettings(settings.choice());
    return 0;
}

int runChildren(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o =
        CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--kind"), QStringLiteral("--count")},
                              {QStringLiteral("--default")});
    // --day and --kind are required, and --count and --default exclude each other.
    if (!o || !o->contains(QStringLiteral("--day")) || !o->contains(QStringLiteral("--kind")) ||
        (o->contains(QStringLiteral("--count")) && o->contains(QStringLiteral("--default"))))
        return CliArguments::wrongArguments(kChildrenUsage);
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));
    const QString kind = o->value(QStringLiteral("--kind"));
    // The count is parsed even when --count is absent, but the result only matters when the option
    // is present. A bad count is refused before the base is opened.
    const std::optional<int> count = ChildrenFed::parse(o->value(QStringLiteral("--count")));
    if (o->contains(QStringLiteral("--count")) && !count)
        throw StoreError(QStringLiteral("Неверное число детей «%1»: укажите целое число от 1 до 100000.")
                             .arg(o->value(QStringLiteral("--count"))));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(day);
    CliArguments::requireKind(session, kind);
    // The count is stored under the kind's id, not its name.
    const QString kindId = MenuStructure(session).kindId(kind);
    ChildrenFed children(session.db());
    if (o->contains(QStringLiteral("--count"))) {
        // --count stores the parsed number; --default below passes an empty count to store.
        children.store(kindId, count);
    } else if (o->contains(QStringLiteral("--default"))) {
        children.store(kindId, std::nullopt);
    }
    // The current figure for the kind is printed whether or not it was just changed.
    TerminalStream() << children.of(kindId, kind) << Qt::endl;
    return 0;
}

const CliCommand::Registration ration(
    QStringLiteral("ration"),
    QStringLiteral("ration --from ДАТА --to ДАТА [--age 7-11|12+] [--out ПАПКА]\n"
                   "                          ведомость контроля за рационом питания за период\n"
                   "                          (excel/ration_….xlsx и menu/ration_….html; таблица через табуляцию)"),
    runRation);
const CliCommand::Registration
    rationSettings(QStringLiteral("ration-settings"),
                   QStringLiteral("ration-settings [--allowance ПРОЦЕНТ] [--meal ПРИЁМ --share ПРОЦЕНТ] [--default]\n"
                                  "                          допустимое отклонение и доли приёмов пищи в ведомости\n"
                                  "                          (по умолчанию ±5 % и середины диапазонов долей)"),
                   runRationSettings);
const CliCommand::Registration
    children(QStringLiteral("children"),
             QStringLiteral("children --day ДАТА --kind ВИД [--count ЧИСЛО | --default]\n"
                            "                          сколько детей питается видом меню в этот день"),
             runChildren);

} // namespace
