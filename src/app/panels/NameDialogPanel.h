#pragma once

#include "app/panels/OverlayPanel.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name dialog Rct_DobBludo: its heading (Label6) tells the mode; the name
// field EditDobBlud or the kind box ComboBoxCopyPodR; "Сохранить" (Button3)
// and "Отмена" (Button2). Whoever opens it says what "Сохранить" does: the
// save callback gets the typed name (or the chosen item) and answers whether
// the dialog may close. A refused name keeps it open, the window locked, so
// the user can correct it; "Отмена" closes it and unlocks the window. Enter
// in the name field or the kind box saves, Escape cancels.
class NameDialogPanel : public OverlayPanel
{
    Q_OBJECT
public:
    // Returns true when the work is done and the dialog may close.
    using Save = std::function<bool(const QString &text)>;

    explicit NameDialogPanel(QWidget *parent);

    // FormEnable of the window: the dialog locks the window while it is open.
    void setFormEnable(std::function<void(bool)> formEnable) { m_formEnable = std::move(formEnable); }

    // Opens the dialog with the name field holding `text`, selected and focused.
    void askName(const QString &heading, const QString &text, Save save);
    // Opens the dialog with the kind box instead of the name field, holding
    // `items` with the first one chosen.
    void askChoice(const QString &heading, const QStringList &items, Save save);
    // Hides the dialog and unlocks the window (what "Отмена" does).
    void closeDialog();

    QLineEdit *EditDobBlud;
    QComboBox *ComboBoxCopyPodR;
    QPushButton *Button3;
    QPushButton *Button2;
    // Kept for the window's names; the openers carry their state in the
    // save callback instead.
    QLabel *Label23;
    QLabel *Label24;
    QLabel *Label57;
    QLabel *Label59;
    QLabel *Label60;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &heading, bool choice, Save save);
    void Button3Click();

    Save m_save;
    std::function<void(bool)> m_formEnable;
    bool m_choice = false;
};
