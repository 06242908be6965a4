#pragma once

#include "core/store/Database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

struct WorkingState;

// How one grid column looks: its width (0 hides it), whether its cells are
// centred, and how its stored text is shown.
struct GridColumn
{
    enum class Show {
        AsStored,   // the text as it is stored
        Money,      // moneyDecimals decimals
        WeightOne,  // weightOneDecimals decimals (weight of one portion)
        WeightMany, // weightAllDecimals decimals (weight of all portions, quantities)
        Whole,      // no decimals
    };
    int width = 0;
    bool centred = false;
    Show show = Show::AsStored;
    bool zeroBlank = false; // a zero shows as an empty cell
};

// GridModel: the rows of one grid reload as texts (GridLoader's QueryResult),
// shown with the grid's column layout (ShirColonok) and number display
// (displayNumber with the precisions of the working state, read on every paint so
// a changed precision shows at once). The stored texts are never changed by
// the display.
//
//   setRows(result)          replaces every row (the grid's reload);
//   rawText(row, column)     the stored text, also as data(index, Qt::UserRole):
//                            ids and names are read from here, hidden columns too;
//   setRawText(row, column)  puts a stored text back after a handler wrote it;
//   headerData(c, Horizontal, Qt::SizeHintRole)
//                            QSize(width, 23): GridView lays out from this.
//
// Columns beyond the layout are hidden. A cell of a number column that holds
// no number is shown as it stands rather than as zero.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 23;

    GridModel(const WorkingState &state, QVector<GridColumn> layout, QObject *parent = nullptr);

    void setRows(const QueryResult &result);
    void clear();

    QString rawText(int row, int column) const;
    void setRawText(int row, int column, const QString &text);
    // The first row whose column 0 (the id) holds `id`; -1 when none.
    int rowOf(const QString &id) const;
    // Puts the texts of one column back by row id (what a calculation wrote);
    // rows whose id is not in `byId` keep theirs.
    void setColumnTexts(int column, const QHash<QString, QString> &byId);
    // Exchanges the texts of columns `first` to `last` of two rows.
    void swapRows(int a, int b, int first, int last);
    QStringList columnNames() const { return m_columns; }
    int columnWidth(int column) const;
    // The cell as the grid shows it.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // Called by setRows inside the model reset, for state kept beside the rows.
    virtual void rowsReplaced() {}

private:
    GridColumn layout(int column) const;
    int decimals(GridColumn::Show show) const;

    const WorkingState &m_state;
    QVector<GridColumn> m_layout;
    QStringList m_columns;
    QVector<QStringList> m_rows;
};
