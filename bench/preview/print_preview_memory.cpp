// The print preview's peak memory: opens a made document in the preview as
// "Печатать" does, closes it once its pages are drawn, and prints the page
// count, the preview's resolution and this process's peak resident memory.
//   print_preview_memory FILE.html
// Run offscreen; as root with QTWEBENGINE_DISABLE_SANDBOX=1.
#include "app/print/DocumentPrinter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextStream>
#include <QTimer>

namespace {
// VmHWM of /proc/self/status: the most memory this process held at once.
QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("?");
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "print_preview_memory FILE.html" << Qt::endl;
        return 2;
    }
    DocumentPrinter printer;
    int pages = 0;
    int dpi = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(top);
            const auto *widget = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!preview || !preview->isVisible() || !widget || widget->pageCount() == 0)
                continue;
            pages = widget->pageCount();
            dpi = preview->printer()->resolution();
            preview->reject();
        }
    });
    closer.start(50);
    QObject::connect(&printer, &DocumentPrinter::previewClosed, &app, &QApplication::quit);
    QObject::connect(&printer, &DocumentPrinter::loadFailed, &app, [] { QApplication::exit(1); });
    printer.print(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const int code = app.exec();
    QTextStream(stdout) << "pages " << pages << ", " << dpi << " dpi, peak resident memory " << peakMemory()
                        << Qt::endl;
    return code;
}
