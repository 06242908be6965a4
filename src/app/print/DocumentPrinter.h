#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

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
    explicit DocumentPrinter(QObject *parent = nullptr);
    ~DocumentPrinter() override;

    // Loads the document's text (`base`: its own file, so the logo's relative
    // address is found); the preview follows when it has loaded.
    void print(const QString &html, const QUrl &base);

signals:
    // The preview has closed (printed or not); false when the page did not load.
    void previewClosed(bool loaded);

private:
    void makeForm();
    void WebBrowserDocumentComplete(bool ok);
    void paint(QPrinter *printer);

    QWidget *m_form = nullptr;              // Form: 800 × 600, never shown
    QWebEngineView *m_webBrowser = nullptr; // WebBrowser
};
