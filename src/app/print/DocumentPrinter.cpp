#include "DocumentPrinter.h"

#include "documents/PrintableDocument.h"

#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>
#include <QWebEngineSettings>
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
    m_webBrowser->settings()->setDefaultTextEncoding(QString::fromLatin1(PrintableDocument::kEncoding));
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
    QPrinter printer;
    printer.setResolution(kResolutionDpi);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &DocumentPrinter::paint);
    preview.exec();
    emit previewClosed();
}

void DocumentPrinter::paint(QPrinter *printer)
{
    // The browser prints in the background; the preview wants its pages now.
    QEventLoop loop;
    connect(m_webBrowser, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    m_webBrowser->print(printer);
    loop.exec();
}
