#include "app/print/DocumentPrinter.h"

#include "app/print/PdfPages.h"
#include "pdf/PdfRenderer.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSize>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWebEngineView>

DocumentPrinter::DocumentPrinter(QObject *parent) : QObject(parent)
{
}

void DocumentPrinter::makeForm()
{
    m_form = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    m_form->setObjectName(QStringLiteral("Form"));
    m_form->resize(800, 600);
    m_webBrowser = new QWebEngineView(m_form);
    m_webBrowser->setObjectName(QStringLiteral("WebBrowser"));
    m_webBrowser->setGeometry(0, 0, 800, 600);
    PdfRenderer::prepare(*m_webBrowser->page());
    connect(m_webBrowser, &QWebEngineView::loadFinished, this, &DocumentPrinter::WebBrowserDocumentComplete);
}

DocumentPrinter::~DocumentPrinter()
{
    delete m_form;
}

void DocumentPrinter::print(const QString &path)
{
    if (!m_form)
        makeForm();
    m_path = path;
    m_webBrowser->load(QUrl::fromLocalFile(path));
}

void DocumentPrinter::WebBrowserDocumentComplete(bool ok)
{
    if (!ok) {
        emit loadFailed(m_path);
        return;
    }
    // The engine answers later; by then this printer may be gone.
    QPointer<DocumentPrinter> self(this);
    const QString path = m_path;
    PdfRenderer::print(*m_webBrowser->page(), [self, path](const QByteArray &pdf) {
        if (self)
            self->showPreview(path, pdf);
    });
}

void DocumentPrinter::showPreview(const QString &path, const QByteArray &pdf)
{
    PdfPages pages;
    if (!pages.load(pdf)) {
        emit loadFailed(path);
        return;
    }
    QPrinter printer;
    printer.setResolution(kResolutionDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &pages, &pdf](QPrinter *target) { printTo(target, pages, pdf); });
    givePrintKey(preview);
    fitToScreen(preview);
    preview.exec();
    emit previewClosed();
}

namespace {
bool everyPage(const QPrinter &printer)
{
    return printer.printRange() != QPrinter::PageRange || printer.pageRanges().isEmpty();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The resolution the printer itself prints at by default.
int nativeResolution(const QPrinter &printer)
{
    const QPrinter probe(QPrinterInfo::printerInfo(printer.printerName()), QPrinter::HighResolution);
    return probe.resolution();
}
} // namespace

void DocumentPrinter::printTo(QPrinter *target, PdfPages &pages, const QByteArray &pdf)
{
    // The preview draws into a picture of its own; only the print goes out.
    const bool previewing = target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture;
    if (!previewing && target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty() &&
        everyPage(*target)) {
        // The document's own PDF, text and lines as they are, not pictures.
        if (!writeFile(target->outputFileName(), pdf))
            emit fileNotWritten(target->outputFileName());
        return;
    }
    if (!previewing && target->outputFormat() == QPrinter::NativeFormat)
        target->setResolution(nativeResolution(*target));
    pages.paint(target);
}

void DocumentPrinter::fitToScreen(QWidget &preview)
{
    // Qt's default preview is a small window with the page unreadable in it:
    // a page wants the screen's height, and the toolbar a width as large.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize size(qMin(room.width(), room.height()), room.height() * 9 / 10);
    preview.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
}

void DocumentPrinter::givePrintKey(QPrintPreviewDialog &preview)
{
    // The preview's own "Print" button has no key of its own; Ctrl+P presses it.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : preview.findChildren<QAction *>()) {
        if (action->text() == print)
            action->setShortcut(QKeySequence::Print);
    }
}
