#pragma once

#include <QWidget>

class PopupMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class GridView;
class ChildrenFedField;
class NutritionLine;

// The dish-base area (Rct_Basa_blud): on the left the dish list of the
// section with its heading strip, the dish grid SGBludSpis and the footer
// (search, alphabetical box, count, the day's cost and the kind's nutrition
// line); on the right the card of
// the selected dish with its heading block, the grammage grid SGGramBlud and
// the footer fields. Controls carry the window's names.
class DishBaseArea : public QWidget
{
    Q_OBJECT
public:
    explicit DishBaseArea(QWidget *parent = nullptr);

    // Dish list.
    GridView *SGBludSpis;
    QLineEdit *EditPoisk;
    QComboBox *ComboBBludAlf;
    QLabel *Label78;
    QLabel *Label79;
    NutritionLine *nutrition;
    ChildrenFedField *children; // "Питается детей"
    PopupMenu *PMBludSpis;
    // Card of the selected dish (Rct_Gram).
    QWidget *Rct_Gram;
    QLabel *Label31;
    QLabel *LabelBludNam;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    GridView *SGGramBlud;
    PopupMenu *PMGramBlud;
    // The selected dish's id and whether it is chosen, kept out of sight.
    QLabel *LabIdBlud;
    QLabel *Lab_chek_blud;

    // Empties the price and name labels and the eight fields.
    void clearCard();
    QList<QLineEdit *> cardFields() const;

    // SGBludSpisCellClick's display half: the card of one dish row (the
    // twelve dish columns), numbers shown with the precisions given.
    void showCard(const QStringList &row, int tochDeng);

private:
    QWidget *makeDishList();
    QWidget *makeCard();
    QWidget *makeCardHeading(QWidget *parent);
    QWidget *makeCardFooter(QWidget *parent);
};
