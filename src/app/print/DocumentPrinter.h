#pragma once

#include <QObject>
#include <QString>

class QPrinter;
class QWebEngineView;
class QWidget;

// The hidden print window: a browser that renders a document exactly as it
// will be printed, made at the first print and kept for the rest of the run
// (the browser engine is heavy to start). When a document has loaded, the
// print preview opens on it; the user prints there, or saves a PDF with the
// preview's own printer choice.
class DocumentPrinter : public QObject
{
    Q_OBJECT
public:
    // The engine hands each page over as a picture of the printer's
    // resolution; 300 dpi prints text sharply and keeps a page near 30 MB
    // (at 1200 dpi a page takes over 500 MB).
    static constexpr int kResolutionDpi = 300;

    explicit DocumentPrinter(QObject *parent = nullptr);
    ~DocumentPrinter() override;

    // Loads the document from its file (so the logo's relative address is
    // found and its size has no limit); the preview follows when it has loaded.
    void print(const QString &path);

signals:
    // The preview has closed (printed or not).
    void previewClosed();
    // The document's file could not be loaded; no preview opens.
    void loadFailed(const QString &path);

private:
    void makeForm();
    void WebBrowserDocumentComplete(bool ok);
    void paint(QPrinter *printer);

    QWidget *m_form = nullptr;              // Form: 800 × 600, never shown
    QWebEngineView *m_webBrowser = nullptr; // WebBrowser
    QString m_path;                         // the document being loaded
};
