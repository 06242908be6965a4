#include "pdf/PdfRenderer.h"

#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {

constexpr int kRenderTimeoutMs = 60000;

// Runs the event loop until `signal` comes or the time is up.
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

} // namespace

namespace PdfRenderer {

QPageLayout pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

void prepare(QWebEnginePage &page)
{
    page.settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
}

void print(QWebEnginePage &page, const std::function<void(const QByteArray &)> &done)
{
    page.printToPdf(done, pageLayout());
}

QByteArray render(const QString &htmlFile, Failure &failure)
{
    QWebEnginePage page;
    prepare(page);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&loaded](bool ok) { loaded = ok; });
    page.load(QUrl::fromLocalFile(htmlFile));
    if (!waitFor(&page, &QWebEnginePage::loadFinished) || !loaded) {
        failure = Failure::NotLoaded;
        return {};
    }
    QByteArray pdf;
    QEventLoop loop;
    print(page, [&](const QByteArray &bytes) {
        pdf = bytes;
        loop.quit();
    });
    QTimer::singleShot(kRenderTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    failure = pdf.isEmpty() ? Failure::NotPrinted : Failure::None;
    return pdf;
}

} // namespace PdfRenderer
