#pragma once

#include <QWidget>

class PopupMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class GridView;
class ChildrenFedField;
class NutritionLine;

// The dish-base area: on the left the dish list of the
// section with its heading strip, the dish grid and the footer
// (search, alphabetical box, count, the day's cost and the kind's nutrition
// line); on the right the card of
// the selected dish with its heading block, the grammage grid and
// the footer fields.
class DishBaseArea : public QWidget
{
    Q_OBJECT
public:
    explicit DishBaseArea(QWidget *parent = nullptr);

    // Dish list.
    GridView *dishGrid;
    QLineEdit *searchField;
    QComboBox *dishNameBox;
    QLabel *dishCountLabel;
    QLabel *dayCostLabel;
    NutritionLine *nutrition;
    ChildrenFedField *children; // "Питается детей"
    PopupMenu *dishMenu;
    // Card of the selected dish.
    QWidget *dishCard;
    QLabel *dishPriceLabel;
    QLabel *dishNameLabel;
    QLineEdit *caloriesField, *portionsField, *yieldField, *sectionLabelField, *recipeNumberField, *proteinsField,
        *fatsField, *carbohydratesField;
    GridView *gramGrid;
    PopupMenu *gramMenu;
    // The selected dish's id and whether it is chosen, kept out of sight.
    QLabel *dishIdLabel;
    QLabel *dishChosenLabel;

    // Empties the price and name labels and the eight fields.
    void clearCard();
    QList<QLineEdit *> cardFields() const;

    // The display half of showSelectedDish(): the card of one dish row (the
    // twelve dish columns), numbers shown with the precisions given.
    void showCard(const QStringList &row, int moneyDecimals);

private:
    QWidget *makeDishList();
    QWidget *makeCard();
    QWidget *makeCardHeading(QWidget *parent);
    QWidget *makeCardFooter(QWidget *parent);
};
