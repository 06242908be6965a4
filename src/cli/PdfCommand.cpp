// pdf: one document of a day rendered to a PDF file, for sending by mail.
#include "CliArguments.h"
#include "CliCommand.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "documents/PrintableDocument.h"
#include "store/FileReplace.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDir>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {

const QString kUsage =
    QStringLiteral("pdf --day ДД.ММ.ГГГГ --kind ВИД --document (Требование-накладная | РАЗДЕЛ | Меню) [--out ФАЙЛ]");
constexpr int kRenderTimeoutMs = 60000;

// Runs the event loop until `done` says so or the time is up.
template <typename Signal, typename Sender> bool waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    QObject::connect(sender, signal, &loop, [&loop] { loop.exit(0); });
    timeout.start(kRenderTimeoutMs);
    return loop.exec() == 0;
}

QByteArray render(const QString &path)
{
    QWebEnginePage page;
    page.settings()->setDefaultTextEncoding(QString::fromLatin1(PrintableDocument::kEncoding));
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&loaded](bool ok) { loaded = ok; });
    page.load(QUrl::fromLocalFile(path));
    if (!waitFor(&page, &QWebEnginePage::loadFinished) || !loaded)
        throw StoreError(PrintableDocument::notOpened(path));
    QByteArray pdf;
    QEventLoop loop;
    page.printToPdf(
        [&](const QByteArray &bytes) {
            pdf = bytes;
            loop.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                    QPageLayout::Millimeter));
    QTimer::singleShot(kRenderTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (pdf.isEmpty())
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
        Session session(paths.adr(), dialogue);
        session.NachUsl(day);
        CliArguments::requireKind(session, kind);
    }
    const QString path = PrintableDocument::path(paths, day, kind, o->value(QStringLiteral("--document")));
    if (!PrintableDocument::exists(path)) {
        dialogue.message(PrintableDocument::notMade());
        return 1;
    }
    QString out = o->value(QStringLiteral("--out"));
    if (out.isEmpty())
        out = path.left(path.size() - int(qstrlen(".html"))) + QStringLiteral(".pdf");
    out = QDir::current().absoluteFilePath(out);
    const QByteArray pdf = render(path);
    FileReplace::writeWhole(out, pdf);
    QTextStream(stdout) << QDir::toNativeSeparators(out) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    pdf(QStringLiteral("pdf"),
        QStringLiteral("pdf --day ДАТА --kind ВИД --document ДОКУМЕНТ [--out ФАЙЛ]\n"
                       "                          документ дня в PDF (Требование-накладная, раздел или Меню)"),
        runPdf);

} // namespace
