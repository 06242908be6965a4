#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class PdfPages;
class QPrintPreviewDialog;
class QPrinter;
class QWebEngineView;
class QWidget;

// The hidden print window: a browser made at the first print and kept for
// the rest of the run (the browser engine is heavy to start). A loaded
// document is printed to PDF exactly as "vedorin-cli pdf" prints it, and the
// print preview shows and prints those pages; the user prints there, or saves
// a PDF with the preview's own printer choice. A PDF file gets that very PDF,
// its text still text; a printer gets the pages at its own resolution.
class DocumentPrinter : public QObject
{
    Q_OBJECT
public:
    // The preview's resolution: the pages are shown as pictures of it.
    static constexpr int kResolutionDpi = 300;

    explicit DocumentPrinter(QObject *parent = nullptr);
    ~DocumentPrinter() override;

    // Loads the document from its file (so the logo's relative address is
    // found and its size has no limit); the preview follows when it has loaded.
    void print(const QString &path);

signals:
    // The preview has closed (printed or not).
    void previewClosed();
    // The document's file could not be loaded or printed; no preview opens.
    void loadFailed(const QString &path);
    // The PDF file chosen in the print dialog could not be written.
    void fileNotWritten(const QString &path);

private:
    void makeForm();
    void WebBrowserDocumentComplete(bool ok);
    void showPreview(const QString &path, const QByteArray &pdf);
    // What the preview (or the print after it) asks of `target`.
    void printTo(QPrinter *target, PdfPages &pages, const QByteArray &pdf);
    static void givePrintKey(QPrintPreviewDialog &preview);
    static void fitToScreen(QWidget &preview);

    QWidget *m_form = nullptr;              // Form: 800 × 600, never shown
    QWebEngineView *m_webBrowser = nullptr; // WebBrowser
    QString m_path;                         // the document being loaded
};
