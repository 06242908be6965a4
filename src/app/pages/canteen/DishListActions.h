#pragma once

#include "core/dishes/DishBase.h"

#include <QHash>
#include <QObject>

class CanteenPage;
class QLineEdit;
struct GramFigures;

// The dish list and the card of the selected dish at work: adding, renaming
// and deleting dishes through the name dialog (the dish menu), the eight card
// fields stored on every change, choosing dishes with the row check boxes or
// all at once, the search highlight and the jump from the alphabetical box.
// Every change is in the base before its handler returns.
class DishListActions : public QObject
{
    Q_OBJECT
public:
    explicit DishListActions(CanteenPage &page);

    // "Добавить", "Переименовать", "Удалить" of the dish grid's menu.
    void askNewDish();
    void askDishRename();
    void deleteSelectedDish();
    // A card field changed: its text as it stands now.
    void storeCardField(CardField field, QLineEdit *edit);
    // Leaving a number field that holds no number: the value the base held
    // when it was entered is stored back and a message says why.
    void refuseUnreadable(CardField field, QLineEdit *edit);

protected:
    // Notes what a number field holds as the user enters it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The check box of `row` ticked or unticked by the user.
    void choiceToggledByUser(int row, bool chosen);
    // "Снять выбор блюд" ("0") and "Выбрать все блюда" ("1").
    void chooseAllDishes(const QString &mark);
    // The alphabetical box emptied, the highlight follows the text.
    void searchTextChanged();
    // The first dish of that exact name scrolled to the top and shown.
    void jumpToDishName(int index);

private:
    void connectControls();
    // Adds (empty `id`) or renames dish `id`.
    // True when done, so the name dialog may close.
    bool saveDishName(const QString &id, const QString &name);
    // The section's product quantities and sums into the grammage grid.
    void showTotals(const GramFigures &totals);
    void showDayCost(const QString &cost);
    int selectedRow() const;
    // Writes `text` into the card field of the shown dish and shows the result.
    void storeText(CardField field, QLineEdit *edit, const QString &text);
    // The shown dish's value of `field` as the base holds it.
    QString storedText(CardField field) const;

    CanteenPage &m_page;
    QHash<QLineEdit *, CardField> m_numberFields;
    // The number field last entered, its text and the base's value then.
    QLineEdit *m_enteredField = nullptr;
    QString m_valueOnEntry;
    QString m_storedOnEntry;
};
