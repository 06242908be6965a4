/*
 * Handles the user's actions on the dish list and on the selected dish's card: menu entries,
 * typing in card fields, check boxes, search and the alphabetical box. Each action writes through
 * DishBase or DishChoice inside window.run() or page.runLocked(), then updates the models and
 * labels from what the base returned. Number fields are tracked from the moment they get focus.
 * The text shown and the value stored at entry are kept, so an unchanged rounded text stores the
 * exact value again and an unreadable entry can be rolled back on leaving. The card always writes
 * to the dish whose id the session state holds, found in the model with rowOf().
 */
#include "app/pages/canteen/DishListActions.h"

#include "app/WindowServices.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/grids/GridView.h"
#include "app/history/TypingSteps.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/Panels.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/dishes/DishChoice.h"
#include "core/store/NumberText.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

namespace {
// The style sheet frames a field in red while its text is no number.
void markUnreadable(QLineEdit *edit, bool unreadable)
{
    edit->setProperty("unreadable", unreadable);
    // Unpolishing and polishing again makes the style sheet reread the changed dynamic property.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
}

// The dish grid column that shows each card field.
int gridColumn(CardField field)
{
    switch (field) {
    case CardField::Calories:
        return DishListModel::Calories;
    case CardField::Portions:
        return DishListModel::Portions;
    case CardField::Yield:
        return DishListModel::Yield;
    case CardField::SectionLabel:
        return DishListModel::SectionLabel;
    case CardField::RecipeNumber:
        return DishListModel::RecipeNumber;
    case CardField::Proteins:
        return DishListModel::Proteins;
    case CardField::Fats:
        return DishListModel::Fats;
    case CardField::Carbohydrates:
        return DishListModel::Carbohydrates;
    }
    // Reached only for a value outside the listed fields.
    return -1;
}
} // namespace

DishListActions::DishListActions(CanteenPage &page) : QObject(&page), m_page(page)
{
    connectControls();
}

void DishListActions::connectControls()
{
    DishBaseArea *area = m_page.dishBase;
    PopupMenu *menu = area->dishMenu;
    // Entries are found by their menu text, so a renamed menu entry must be renamed here as well.
    connect(menu->entry(QStringLiteral("Добавить")), &QAction::triggered, this, &DishListActions::askNewDish);
    connect(menu->entry(QStringLiteral("Переименовать")), &QAction::triggered, this, &DishListActions::askDishRename);
    connect(menu->entry(QStringLiteral("Удалить")), &QAction::triggered, this, &DishListActions::deleteSelectedDish);
    // Choice marks travel as text: "0" for none, "1" for all.
    connect(menu->entry(QStringLiteral("Снять выбор блюд")), &QAction::triggered, this,
            [this] { chooseAllDishes(QStringLiteral("0")); });
    connect(menu->entry(QStringLiteral("Выбрать все блюда")), &QAction::triggered, this,
            [this] { chooseAllDishes(QStringLiteral("1")); });

    const struct
    {
        QLineEdit *edit;
        CardField field;
    } fields[] = {{area->caloriesField, CardField::Calories},
                  {area->portionsField, CardField::Portions},
                  {area->yieldField, CardField::Yield},
                  {area->sectionLabelField, CardField::SectionLabel},
                  {area->recipeNumberField, CardField::RecipeNumber},
                  {area->proteinsField, CardField::Proteins},
                  {area->fatsField, CardField::Fats},
                  {area->carbohydratesField, CardField::Carbohydrates}};
    // textEdited: every change the user makes (keys, paste, cut), never the program's own.
    for (const auto &f : fields) {
        // Stores on every keystroke, paste or cut, not only when the field is left.
        connect(f.edit, &QLineEdit::textEdited, this,
                [this, edit = f.edit, field = f.field] { storeCardField(field, edit); });
        // Only number fields get the focus-in filter and the check on leaving. Text fields store
        // whatever is typed.
        if (DishBase::isNumberField(f.field)) {
            m_numberFields.insert(f.edit, f.field);
            f.edit->installEventFilter(this);
            connect(f.edit, &QLineEdit::editingFinished, this,
                    [this, edit = f.edit, field = f.field] { refuseUnreadable(field, edit); });
        }
        TypingSteps::watch(f.edit, m_page.window().session().history());
    }

    connect(m_page.dishModel, &DishListModel::choiceToggled, this, &DishListActions::choiceToggledByUser);
    connect(area->searchField, &QLineEdit::textChanged, this, &DishListActions::searchTextChanged);
    connect(area->dishNameBox, &QComboBox::activated, this, &DishListActions::jumpToDishName);
    // Another row empties the alphabetical box.
    connect(area->dishGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [area] {
        const QSignalBlocker quiet(area->dishNameBox);
        area->dishNameBox->setCurrentIndex(-1);
    });
}

int DishListActions::selectedRow() const
{
    return m_page.dishBase->dishGrid->selectedRow();
}

void DishListActions::showTotals(const GramFigures &totals)
{
    m_page.gramModel->setColumnTexts(GramModel::Quantity, totals.quantity);
    m_page.gramModel->setColumnTexts(GramModel::Sum, totals.sum);
}

void DishListActions::showDayCost(const QString &cost)
{
    m_page.dishBase->dayCostLabel->setText(cost + QStringLiteral(" руб."));
    m_page.showNutrition();
}

void DishListActions::askNewDish()
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    bool fits = false;
    // If the call does not complete or canAddDish says no, `fits` stays false and no dialog opens.
    window.run([&] { fits = DishBase(window.session()).canAddDish(state.kind, state.section); });
    if (!fits)
        return;
    // An empty id tells saveDishName to add a new dish. Its result tells the dialog whether the
    // name was saved.
    window.panels().nameDialog->askName(QStringLiteral("Добавить блюдо"), QString(),
                                        [this](const QString &name) { return saveDishName(QString(), name); });
}

void DishListActions::askDishRename()
{
    const int row = selectedRow();
    // Needs both a selected row and a non-empty model.
    if (row < 0 || m_page.dishModel->rowCount() == 0)
        return;
    // The id is read now, so the rename goes to this dish even if the selection moves while the
    // dialog is open.
    const QString id = m_page.dishModel->id(row);
    m_page.window().panels().nameDialog->askName(QStringLiteral("Новое название блюда"), m_page.dishModel->name(row),
                                                 [this, id](const QString &name) { return saveDishName(id, name); });
}

bool DishListActions::saveDishName(const QString &id, const QString &name)
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    bool done = false;
    window.run([&] {
        DishBase dishes(window.session());
        // The row to select after the reload, or 0 when nothing is selected.
        const int row = qMax(selectedRow(), 0);
        // Adding counts as done only when addDish returns a non-empty id.
        done = id.isEmpty() ? !dishes.addDish(state.kind, state.section, name).isEmpty()
                            : dishes.renameDish(state.kind, state.section, id, name);
        if (done)
            m_page.reloadDishList(row);
    });
    return done;
}

void DishListActions::deleteSelectedDish()
{
    const int row = selectedRow();
    if (row < 0 || m_page.dishModel->rowCount() == 0)
        return;
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    const QString id = m_page.dishModel->id(row);
    const QString name = m_page.dishModel->name(row);
    window.run([&] {
        // The list reloads at the top only when deleteDish reports success.
        if (DishBase(window.session()).deleteDish(state.kind, state.section, id, name))
            m_page.reloadDishList(0);
    });
}

void DishListActions::storeCardField(CardField field, QLineEdit *edit)
{
    // Half-typed or mistyped numbers are not stored; the field is framed red
    // until it reads again (leaving it so: refuseUnreadable).
    const bool unreadable = DishBase::isNumberField(field) && !NumberText::typedNumber(edit->text());
    // A number field whose text typedNumber cannot read is framed red and is not stored.
    markUnreadable(edit, unreadable);
    if (unreadable)
        return;
    // The field shows a rounded figure: its text as it was on entry stands
    // for the value the base held then, never for the rounding.
    const bool asEntered = edit == m_enteredField && edit->text() == m_valueOnEntry;
    storeText(field, edit, asEntered ? m_storedOnEntry : edit->text());
}

void DishListActions::storeText(CardField field, QLineEdit *edit, const QString &text)
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    // The row of the session's current dish. If the model holds no row for it, nothing is stored.
    const int row = m_page.dishModel->rowOf(state.dishId);
    if (row < 0)
        return;
    window.run([&] {
        DishBase dishes(window.session());
        // Every field but portions stores one value. The text the base returns, not the typed
        // text, goes into the grid cell, and the nutrition line is redrawn.
        if (field != CardField::Portions) {
            const QString stored = dishes.storeCardField(state.kind, state.section, state.dishId, field, text);
            m_page.dishModel->setRawText(row, gridColumn(field), stored);
            m_page.showNutrition();
            return;
        }
        // Portions also recompute the grammage weights for all portions, and the totals when the
        // dish is chosen.
        const DishBase::PortionsResult result = dishes.storePortions(state.kind, state.section, state.dishId, text);
        m_page.dishModel->setRawText(row, DishListModel::Portions, result.stored);
        m_page.gramModel->setColumnTexts(GramModel::WeightAllPortions, result.weights);
        if (result.chosen)
            showTotals(result.totals);
        // Rewrites the field with the stored figure. setText emits no textEdited, so this does not
        // store a second time.
        edit->setText(NumberText::displayNumber(result.stored, 0, NumberText::Zero::Blank));
    });
}

QString DishListActions::storedText(CardField field) const
{
    const int row = m_page.dishModel->rowOf(m_page.window().session().state().dishId);
    return row < 0 ? QString() : m_page.dishModel->rawText(row, gridColumn(field));
}

bool DishListActions::eventFilter(QObject *watched, QEvent *event)
{
    // Records entry only for number fields. The event still goes on to the field.
    if (event->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(watched); m_numberFields.contains(edit)) {
            m_enteredField = edit;
            m_valueOnEntry = edit->text();
            // The stored value of the field's grid column at entry, read from the model's raw
            // text.
            m_storedOnEntry = storedText(m_numberFields.value(edit));
        }
    return QObject::eventFilter(watched, event);
}

void DishListActions::refuseUnreadable(CardField field, QLineEdit *edit)
{
    if (NumberText::typedNumber(edit->text()))
        return;
    // The keys before the mistake may have stored a part of it: the value the
    // base held when the field was entered goes back, not the shown rounding.
    const QString typed = edit->text();
    // Puts back the text shown on entry. setText emits no textEdited, so nothing is stored by this
    // step.
    edit->setText(m_valueOnEntry);
    markUnreadable(edit, false);
    // Example: entry value 10, then typing 1, 12 and 12x. The readable 1 and 12 are stored on the
    // way, so leaving writes 10 back. If the base still holds the entry value, nothing is written.
    if (edit == m_enteredField && storedText(field) != m_storedOnEntry)
        storeText(field, edit, m_storedOnEntry);
    m_page.window().showMessage(NumberText::notNumberMessage(typed));
}

void DishListActions::choiceToggledByUser(int row, bool chosen)
{
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    const QString id = m_page.dishModel->id(row);
    // run() reports whether the lambda completed. If it did not, the box is flipped back to match
    // the base.
    const bool stored = window.run([&] {
        const ChoiceResult result = DishChoice(window.session()).setChosen(state.kind, state.section, id, chosen);
        showDayCost(result.dayCost);
        showTotals(result.totals);
        // Selecting the toggled row shows its card.
        m_page.selectDish(row);
    });
    if (!stored)
        m_page.dishModel->setChosen(row, !chosen); // the box shows what the base holds
}

void DishListActions::chooseAllDishes(const QString &mark)
{
    DishListModel *dishes = m_page.dishModel;
    // With an empty list there is nothing to choose or clear.
    if (dishes->rowCount() == 0)
        return;
    WindowServices &window = m_page.window();
    const WorkingState &state = window.session().state();
    m_page.runLocked([&] {
        const ChoiceResult result = DishChoice(window.session()).chooseAllDishes(state.kind, state.section, mark);
        // Only "1" ticks the boxes; any other mark clears them. Each model row is set in place
        // rather than reloading the list.
        const bool chosen = mark == QLatin1String("1");
        for (int r = 0; r < dishes->rowCount(); ++r)
            dishes->setChosen(r, chosen);
        // The card's hidden mark follows too, so it never tells an old state.
        m_page.dishBase->dishChosenLabel->setText(mark);
        showTotals(result.totals);
        showDayCost(result.dayCost);
    });
}

void DishListActions::searchTextChanged()
{
    DishBaseArea *area = m_page.dishBase;
    {
        // Typing a search quietly empties the alphabetical box. The blocker ends with this block,
        // before the filter runs.
        const QSignalBlocker quiet(area->dishNameBox);
        area->dishNameBox->setCurrentIndex(-1);
    }
    m_page.dishModel->setSearchText(area->searchField->text());
}

void DishListActions::jumpToDishName(int index)
{
    DishBaseArea *area = m_page.dishBase;
    const QString name = area->dishNameBox->itemText(index);
    int row = -1;
    // Stops at the first row whose name equals the box text, so with duplicate names the top one
    // wins.
    for (int r = 0; r < m_page.dishModel->rowCount() && row < 0; ++r)
        if (m_page.dishModel->name(r) == name)
            row = r;
    // A name not among the model's rows moves nothing.
    if (row < 0)
        return;
    m_page.window().run([&] {
        m_page.selectDish(row);
        // Scrolls to row × kRowHeight. If rows were 20 pixels high, row 7 would scroll to 140.
        area->dishGrid->verticalScrollBar()->setValue(row * GridView::kRowHeight);
    });
    // Empties the box again after the jump, with its signals blocked.
    const QSignalBlocker quiet(area->dishNameBox);
    area->dishNameBox->setCurrentIndex(-1);
}
