#pragma once

#include "app/panels/OverlayPanel.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The name dialog: its heading tells the mode; the name field or the kind
// box; "Сохранить" and "Отмена". Whoever opens it says what "Сохранить" does: the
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

    // The window's setAreasEnabled(): the dialog locks the window while it is open.
    void setEnableAreas(std::function<void(bool)> enableAreas) { m_enableAreas = std::move(enableAreas); }

    // Opens the dialog with the name field holding `text`, selected and focused.
    void askName(const QString &heading, const QString &text, Save save);
    // Opens the dialog with the kind box instead of the name field, holding
    // `items` with the first one chosen.
    void askChoice(const QString &heading, const QStringList &items, Save save);
    // Hides the dialog and unlocks the window (what "Отмена" does).
    void closeDialog();

    QLineEdit *nameField;
    QComboBox *choiceBox;
    QPushButton *saveButton;
    QPushButton *cancelButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &heading, bool choice, Save save);
    void saveClicked();

    Save m_save;
    std::function<void(bool)> m_enableAreas;
    bool m_choice = false;
};
