#pragma once

#include "app/grids/GridModel.h"

#include <QColor>

// DishListModel: the dish list of a section, the twelve dish table columns
// GridLoader gives for a "BS_R_…" table. Shown: the "Выбор" column as a check
// box only (ticked when it holds "1"), Название 215 wide, Цена 1 п (money,
// zero blank), Порций and Выход as stored, the last three centred; id and the
// six columns from Калорийность on are hidden but readable by index.
//
// Choosing: ticking or unticking a box in the view stores "1" or "0" in the
// row's "Выбор" cell and emits choiceToggled(row, chosen); the window's
// handler writes it to the base (and, if that fails, puts the old value back
// with setChosen, which emits nothing). Loading rows never emits it.
//
// Search highlight: setSearchText marks the rows whose name holds the text,
// letter case ignored (Cyrillic included), with a translucent red background;
// an empty text clears the marks. Every setRows clears them too, as a reload
// hides the bars; the window searches again where the dish list says so.
class DishListModel : public GridModel
{
    Q_OBJECT
public:
    explicit DishListModel(const WorkingState &state, QObject *parent = nullptr);

    enum Column {
        Id = 0,
        Choice,
        Name,
        Price,
        Portions,
        Yield,
        Calories,
        SectionLabel,
        RecipeNumber,
        Proteins,
        Fats,
        Carbohydrates
    };

    // The translucent red of a highlighted row (alpha 0x37 over 0xE80000).
    static QColor highlightColor() { return QColor(0xE8, 0x00, 0x00, 0x37); }

    QString id(int row) const { return rawText(row, Id); }
    QString name(int row) const { return rawText(row, Name); }
    bool isChosen(int row) const;
    // Sets the row's "Выбор" cell without emitting choiceToggled.
    void setChosen(int row, bool chosen);

    // Highlights the rows whose name holds `text`.
    void setSearchText(const QString &text);
    bool isHighlighted(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The user ticked (chosen = true) or unticked the box of `row`.
    void choiceToggled(int row, bool chosen);

protected:
    void rowsReplaced() override { m_search.clear(); }

private:
    QString m_search; // lower-cased
};
