#include "app/panels/NameDialogPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialogPanel::NameDialogPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_DobBludo"), QStringLiteral("Добавить блюдо"), QSize(326, 120), parent)
{
    nameField = new QLineEdit(this);
    nameField->setObjectName(QStringLiteral("EditDobBlud"));
    choiceBox = new QComboBox(this);
    choiceBox->setObjectName(QStringLiteral("ComboBoxCopyPodR"));
    choiceBox->hide();
    saveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    saveButton->setObjectName(QStringLiteral("Button3"));
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    body()->addWidget(nameField);
    body()->addWidget(choiceBox);
    body()->addStretch(1);
    body()->addLayout(buttons);

    // Enter on a focused button clicks that button, not the one beside it.
    for (QPushButton *b : {saveButton, cancelButton})
        b->setAutoDefault(true);
    choiceBox->installEventFilter(this);

    connect(saveButton, &QPushButton::clicked, this, &NameDialogPanel::saveClicked);
    connect(nameField, &QLineEdit::returnPressed, this, &NameDialogPanel::saveClicked);
    connect(cancelButton, &QPushButton::clicked, this, &NameDialogPanel::closeDialog);
}

void NameDialogPanel::askName(const QString &heading, const QString &text, Save save)
{
    nameField->setText(text);
    open(heading, false, std::move(save));
    nameField->selectAll();
    nameField->setFocus();
}

void NameDialogPanel::askChoice(const QString &heading, const QStringList &items, Save save)
{
    nameField->clear();
    choiceBox->clear();
    choiceBox->addItems(items);
    if (!items.isEmpty())
        choiceBox->setCurrentIndex(0);
    open(heading, true, std::move(save));
    choiceBox->setFocus();
}

void NameDialogPanel::open(const QString &heading, bool choice, Save save)
{
    m_choice = choice;
    m_save = std::move(save);
    setHeading(heading);
    nameField->setVisible(!choice);
    choiceBox->setVisible(choice);
    setFocusTarget(choice ? static_cast<QWidget *>(choiceBox) : nameField);
    // Locked first, while the window still knows the control that had the
    // keyboard; the panel takes it then, and the unlock gives it back.
    if (m_enableAreas)
        m_enableAreas(false);
    popUp();
}

void NameDialogPanel::saveClicked()
{
    if (isHidden() || !m_save)
        return;
    // The callback may open the dialog anew; it runs on a copy of itself.
    const Save save = m_save;
    if (save(m_choice ? choiceBox->currentText() : nameField->text()))
        closeDialog();
}

void NameDialogPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !isHidden()) {
        closeDialog();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

bool NameDialogPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A closed kind box leaves Enter unused: it saves, as in the name field.
    if (watched == choiceBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            saveClicked();
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

void NameDialogPanel::closeDialog()
{
    hide();
    m_save = nullptr;
    if (m_enableAreas)
        m_enableAreas(true);
}
