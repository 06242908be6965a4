// vedorin-pdf FILE.html: the document as a PDF on the standard output.
// Started by "vedorin-cli pdf", which checks the arguments, tells the user
// what happened and writes the file; exit status 3 means the page could not
// be loaded, 4 that it could not be printed.
#include "pdf/PdfRenderer.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Without a display the engine draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine and the platform plugin report their set-up through Qt's
    // messages: none reach the terminal.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    PdfRenderer::Failure failure = PdfRenderer::Failure::None;
    const QByteArray pdf = PdfRenderer::render(args.at(1), failure);
    if (failure != PdfRenderer::Failure::None)
        return failure == PdfRenderer::Failure::NotLoaded ? 3 : 4;
    const size_t written = std::fwrite(pdf.constData(), 1, size_t(pdf.size()), stdout);
    return written == size_t(pdf.size()) && std::fflush(stdout) == 0 ? 0 : 4;
}
