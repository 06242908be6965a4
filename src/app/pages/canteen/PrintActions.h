#pragma once

#include <QObject>

class CanteenPage;
class DocumentPrinter;

// "Печатать" (Img5) and its popup: printing a document of the kind made for
// the day through the print preview, and opening the day's folders of
// documents, workbooks and calculation cards in the file manager.
class PrintActions : public QObject
{
    Q_OBJECT
public:
    explicit PrintActions(CanteenPage &page);

    void openPrintMenu();
    // The document named by an entry of "Печатать".
    void MenuPrint(const QString &entryText);
    // "меню", "калькуляция", "файлы Excel".
    void openKindFolder();
    void openCardFolder();
    void openWorkbookFolder();

    DocumentPrinter *printer() const { return m_printer; }

private:
    QString dateText() const;
    void openFolder(const QString &folder);

    CanteenPage &m_page;
    DocumentPrinter *m_printer;
};
