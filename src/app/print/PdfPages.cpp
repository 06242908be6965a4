#include "app/print/PdfPages.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr double kPointsPerInch = 72.0;

bool wanted(const QPrinter &printer, int pageNumber)
{
    return printer.printRange() != QPrinter::PageRange || printer.pageRanges().isEmpty() ||
           printer.pageRanges().contains(pageNumber);
}

QSizeF scaled(QSizeF points, double dpi)
{
    return points * (dpi / kPointsPerInch);
}

// The page's unpainted parts come transparent; on paper they are white, and
// a picture without transparency prints the same everywhere.
QImage onWhite(const QImage &page)
{
    QImage sheet(page.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, page);
    return sheet;
}

} // namespace

bool PdfPages::load(const QByteArray &pdf)
{
    m_document.close();
    m_buffer.close();
    m_bytes = pdf;
    m_buffer.setBuffer(&m_bytes);
    if (!m_buffer.open(QIODevice::ReadOnly))
        return false;
    m_document.load(&m_buffer);
    return m_document.status() == QPdfDocument::Status::Ready && m_document.pageCount() > 0;
}

int PdfPages::pageCount() const
{
    return m_document.pageCount();
}

void PdfPages::paint(QPrinter *printer)
{
    // The PDF's pages carry their own margins: the sheet is drawn from its corner.
    printer->setFullPage(true);
    QPainter painter;
    bool first = true;
    const double dpi = printer->resolution();
    const double pictureDpi = qMin(dpi, double(kMaxDpi));
    for (int page = 0; page < m_document.pageCount(); ++page) {
        if (!wanted(*printer, page + 1))
            continue;
        if (first ? !painter.begin(printer) : !printer->newPage())
            return;
        first = false;
        const QSizeF points = m_document.pagePointSize(page);
        painter.drawImage(QRectF(QPointF(0, 0), scaled(points, dpi)),
                          onWhite(m_document.render(page, scaled(points, pictureDpi).toSize())));
    }
}
