// pdf: one document of a day rendered to a PDF file, for sending by mail.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/documents/PrintableDocument.h"
#include "core/store/FileReplace.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {

const QString kUsage =
    QStringLiteral("pdf --day ДД.ММ.ГГГГ --kind ВИД --document (Требование-накладная | РАЗДЕЛ | Меню) [--out ФАЙЛ]");
// The renderer gets two minutes. After that it is killed and the render counts as failed.
constexpr int kRenderTimeoutMs = 120000;

// The renderer beside this program (the build tree), else where it is installed.
QString rendererPath()
{
    // The renderer is looked for first in the program's own folder, then in ../libexec/vedorin
    // relative to it. The first executable candidate wins, and cleanPath removes the "..". An
    // empty string means neither candidate was found.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {here + QStringLiteral("/vedorin-pdf"), here + QStringLiteral("/../libexec/vedorin/vedorin-pdf")})
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    return {};
}

// The document's PDF, rendered by vedorin-pdf: only that program loads the
// browser engine, so the other commands start at once.
QByteArray render(const QString &path)
{
    const QString renderer = rendererPath();
    if (renderer.isEmpty())
        throw StoreError(QStringLiteral("Не найдена программа vedorin-pdf, которая переводит документы в PDF. "
                                        "Переустановите программу."));
    QProcess process;
    // The renderer's stderr is discarded; only its stdout, which carries the PDF bytes, is read.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(renderer, {path});
    const bool finished = process.waitForFinished(kRenderTimeoutMs);
    // After a timeout the process is killed. Whatever it wrote is still read below, but the render
    // is rejected because finished is false.
    if (!finished)
        process.kill();
    const QByteArray pdf = process.readAllStandardOutput();
    // Exit code 3 gets its own message from PrintableDocument::notOpened. It is checked before the
    // general failure test so that it does not fall through to the generic text.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 3)
        throw StoreError(PrintableDocument::notOpened(path));
    // An empty output counts as a failure even with exit code 0, so a zero-byte PDF is never
    // written.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || pdf.isEmpty())
        throw StoreError(QStringLiteral("Не удалось перевести документ %1 в PDF").arg(QDir::toNativeSeparators(path)));
    return pdf;
}

int runPdf(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--kind"),
                                                QStringLiteral("--document"), QStringLiteral("--out")});
    if (!o || !o->contains(QStringLiteral("--day")) || !o->contains(QStringLiteral("--kind")) ||
        !o->contains(QStringLiteral("--document")))
        return CliArguments::wrongArguments(kUsage);
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));
    const QString kind = o->value(QStringLiteral("--kind"));
    const Paths paths(CliArguments::startFolder());
    {
        Session session(paths.startFolder(), dialogue);
        session.openBase(day);
        CliArguments::requireKind(session, kind);
    }
    // The document must exist before rendering. A missing one gets the notMade message and exit 1
    // instead of a renderer failure.
    const QString path = PrintableDocument::path(paths, day, kind, o->value(QStringLiteral("--document")));
    if (!PrintableDocument::exists(path)) {
        dialogue.message(PrintableDocument::notMade());
        return 1;
    }
    QString out = o->value(QStringLiteral("--out"));
    if (out.isEmpty())
        out = path.left(path.size() - int(qstrlen(".html"))) + QStringLiteral(".pdf");
    // A relative --out is taken from the current folder; an absolute one stays as given.
    out = QDir::current().absoluteFilePath(out);
    // The render comes before the write, so a render that throws leaves no output file written by
    // this command.
    const QByteArray pdf = render(path);
    FileReplace::writeWhole(out, pdf);
    TerminalStream() << QDir::toNativeSeparators(out) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    pdf(QStringLiteral("pdf"),
        QStringLiteral("pdf --day ДАТА --kind ВИД --document ДОКУМЕНТ [--out ФАЙЛ]\n"
                       "                          документ дня в PDF (Требование-накладная, раздел или Меню)"),
        runPdf);

} // namespace
