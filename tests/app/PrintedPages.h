#pragma once

// What the paper tests share: the print preview printed into a PDF file as a
// person prints it (Ctrl+P, then the print dialog's button), the same document
// rendered by vedorin-pdf as "vedorin-cli pdf" renders it, and the ink of a
// PDF's pages as pdftoppm draws them.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>

namespace PrintedPages {

// Pages are drawn at this resolution to find their ink.
constexpr int kInkDpi = 100;

struct Page
{
    QSize size;
    QRect ink;
};

// Every page of a PDF, drawn by pdftoppm in grey.
inline QList<Page> pagesOf(const QString &pdf)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kInkDpi),
                                                   QStringLiteral("-gray"), pdf, dir.filePath("p")});
    QList<Page> pages;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files, QDir::Name)) {
        const QImage image = QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (line[x] < 240)
                    ink |= QRect(x, y, 1, 1);
        }
        pages.append({image.size(), ink});
    }
    return pages;
}

// The text of a PDF as pdftotext reads it; empty for pages that are pictures.
inline QString textOf(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The document's PDF as vedorin-pdf (the command line's renderer) writes it.
inline bool renderWithCommandLine(const QString &html, const QString &pdf)
{
    const QString renderer = qEnvironmentVariable("VEDORIN_TEST_BINARY_DIR") + QStringLiteral("/src/cli/vedorin-pdf");
    QProcess process;
    process.setStandardOutputFile(pdf);
    process.start(renderer, {html});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// Empty when the printed PDF has the reference's pages, each with its ink
// inside the forms' 10 mm margins and within two pixels of the reference's
// ink; otherwise what differs.
inline QString differences(const QString &printed, const QString &reference)
{
    const QList<Page> got = pagesOf(printed);
    const QList<Page> want = pagesOf(reference);
    if (got.isEmpty() || got.size() != want.size())
        return QStringLiteral("%1 pages printed, %2 in the reference").arg(got.size()).arg(want.size());
    const int margin = qFloor(10 / 25.4 * kInkDpi) - 1;
    auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2-%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    for (int i = 0; i < got.size(); ++i) {
        const Page &p = got.at(i);
        const QRect inside = QRect(QPoint(0, 0), p.size).adjusted(margin, margin, -margin, -margin);
        const QMargins apart(qAbs(p.ink.left() - want.at(i).ink.left()), qAbs(p.ink.top() - want.at(i).ink.top()),
                             qAbs(p.ink.right() - want.at(i).ink.right()),
                             qAbs(p.ink.bottom() - want.at(i).ink.bottom()));
        if (p.size != want.at(i).size || p.ink.isEmpty() || !inside.contains(p.ink) || apart.left() > 2 ||
            apart.top() > 2 || apart.right() > 2 || apart.bottom() > 2)
            return QStringLiteral("page %1: ink %2 on %3×%4, the reference's %5 on %6×%7")
                .arg(i + 1)
                .arg(text(p.ink))
                .arg(p.size.width())
                .arg(p.size.height())
                .arg(text(want.at(i).ink))
                .arg(want.at(i).size.width())
                .arg(want.at(i).size.height());
    }
    return {};
}

// Prints the next print preview that shows into a PDF file the way a person
// does: Ctrl+P in the preview, "Печать в файл (PDF)" and the file's name in
// the print dialog, then its OK button. Notes what the dialogs showed.
class PreviewPrinter : public QObject
{
public:
    explicit PreviewPrinter(const QString &pdf) : m_pdf(pdf)
    {
        connect(&m_timer, &QTimer::timeout, this, &PreviewPrinter::look);
        m_timer.start(50);
    }
    int previewPages = -1;
    QStringList previewActions; // the preview's toolbar texts
    QStringList dialogButtons;  // the print dialog's button texts

private:
    void look()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(top); dialog && dialog->isVisible() && !m_printed)
                return answer(dialog);
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(top);
            const auto *widget = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!preview || !preview->isVisible() || !widget || widget->pageCount() == 0 || m_asked)
                continue;
            previewPages = widget->pageCount();
            for (const QAction *action : preview->findChildren<QAction *>())
                previewActions << action->text();
            m_asked = true;
            // Outside this timer's slot: the print dialog waits in its own loop.
            QTimer::singleShot(0, preview, [preview] {
                QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : preview;
                QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
            });
        }
    }

    void answer(QPrintDialog *dialog)
    {
        m_printed = true;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                dialogButtons << button->text();
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>();
        if (!printers || !name || !box) {
            dialog->reject();
            return;
        }
        QString pdf = m_pdf;
        QTimer::singleShot(0, dialog, [printers, name, box, pdf] {
            printers->setCurrentIndex(printers->count() - 1); // "Печать в файл (PDF)" closes the list
            name->selectAll();
            QTest::keyClicks(name, pdf);
            QPushButton *ok = box->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
    }

    QString m_pdf;
    QTimer m_timer;
    bool m_asked = false;
    bool m_printed = false;
};

} // namespace PrintedPages
