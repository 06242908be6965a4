#pragma once

#include <QWidget>

class PopupMenu;
class QLabel;
class QLineEdit;
class GridView;
class RequisitionHeading;

// The requisition area (Rct_Treb_nakl): the drawn column headings, the
// requisition grid SGNakl (951 wide, context menu PMNakl), the footer with
// "Всего наименований:" (LabVsego) and "Итого:" (LabItogo), and the hidden
// in-grid editor EditNaklRedakt.
class RequisitionArea : public QWidget
{
    Q_OBJECT
public:
    explicit RequisitionArea(QWidget *parent = nullptr);

    RequisitionHeading *heading;
    GridView *SGNakl;
    QLabel *LabVsego;
    QLabel *LabItogo;
    QLineEdit *EditNaklRedakt;
    PopupMenu *PMNakl;
};
