#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

class QPrinter;

// The pages of a printed form's PDF, put on a printer's sheets one to a
// sheet at their own size from the sheet's corner, so that paper and preview
// show exactly what the PDF holds.
class PdfPages
{
public:
    // Drawing pages as pictures finer than this only costs memory: a page at
    // 600 dpi takes about 140 MB, at 1200 dpi over 500 MB.
    static constexpr int kMaxDpi = 600;

    // False when the bytes are not a readable PDF with at least one page.
    bool load(const QByteArray &pdf);
    int pageCount() const;

    // Draws the pages the printer asks for (all, or its page ranges).
    void paint(QPrinter *printer);

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};
