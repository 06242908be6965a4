#pragma once

#include <QWidget>

class PopupMenu;
class QLabel;
class QLineEdit;
class GridView;
class RequisitionHeading;

// The requisition area: the drawn column headings, the
// requisition grid (951 wide, with its context menu), the footer with
// "Всего наименований:" (countLabel) and "Итого:" (totalLabel), and the hidden
// in-grid editor.
class RequisitionArea : public QWidget
{
    Q_OBJECT
public:
    explicit RequisitionArea(QWidget *parent = nullptr);

    RequisitionHeading *heading;
    GridView *requisitionGrid;
    QLabel *countLabel;
    QLabel *totalLabel;
    QLineEdit *cellEdit;
    PopupMenu *requisitionMenu;
};
