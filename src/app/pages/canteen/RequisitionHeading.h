#pragma once

#include <QWidget>

// The heading strip of the requisition area: the column headings of the
// requisition-invoice form drawn as cells over the grid, 80 high.
class RequisitionHeading : public QWidget
{
    Q_OBJECT
public:
    explicit RequisitionHeading(QWidget *parent = nullptr);

    // Lines the cells up with the grid's shown columns (nine of them, the
    // fourth and fifth under "Количество"); until then the form's own widths.
    void alignTo(const QList<int> &columnWidths);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_widths;
};
