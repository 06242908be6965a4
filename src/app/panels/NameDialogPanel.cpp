#include "app/panels/NameDialogPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialogPanel::NameDialogPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_DobBludo"), QStringLiteral("Добавить блюдо"), QSize(326, 120), parent)
{
    EditDobBlud = new QLineEdit(this);
    EditDobBlud->setObjectName(QStringLiteral("EditDobBlud"));
    ComboBoxCopyPodR = new QComboBox(this);
    ComboBoxCopyPodR->setObjectName(QStringLiteral("ComboBoxCopyPodR"));
    ComboBoxCopyPodR->hide();
    Button3 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    QLabel **hidden[] = {&Label23, &Label24, &Label57, &Label59, &Label60};
    const char *names[] = {"Label23", "Label24", "Label57", "Label59", "Label60"};
    for (int i = 0; i < 5; ++i) {
        *hidden[i] = new QLabel(this);
        (*hidden[i])->setObjectName(QString::fromLatin1(names[i]));
        (*hidden[i])->hide();
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    body()->addWidget(EditDobBlud);
    body()->addWidget(ComboBoxCopyPodR);
    body()->addStretch(1);
    body()->addLayout(buttons);

    // Enter on a focused button clicks that button, not the one beside it.
    for (QPushButton *b : {Button3, Button2})
        b->setAutoDefault(true);
    ComboBoxCopyPodR->installEventFilter(this);

    connect(Button3, &QPushButton::clicked, this, &NameDialogPanel::Button3Click);
    connect(EditDobBlud, &QLineEdit::returnPressed, this, &NameDialogPanel::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &NameDialogPanel::closeDialog);
}

void NameDialogPanel::askName(const QString &heading, const QString &text, Save save)
{
    EditDobBlud->setText(text);
    open(heading, false, std::move(save));
    EditDobBlud->selectAll();
    EditDobBlud->setFocus();
}

void NameDialogPanel::askChoice(const QString &heading, const QStringList &items, Save save)
{
    EditDobBlud->clear();
    ComboBoxCopyPodR->clear();
    ComboBoxCopyPodR->addItems(items);
    if (!items.isEmpty())
        ComboBoxCopyPodR->setCurrentIndex(0);
    open(heading, true, std::move(save));
    ComboBoxCopyPodR->setFocus();
}

void NameDialogPanel::open(const QString &heading, bool choice, Save save)
{
    m_choice = choice;
    m_save = std::move(save);
    setHeading(heading);
    EditDobBlud->setVisible(!choice);
    ComboBoxCopyPodR->setVisible(choice);
    setFocusTarget(choice ? static_cast<QWidget *>(ComboBoxCopyPodR) : EditDobBlud);
    // Locked first, while the window still knows the control that had the
    // keyboard; the panel takes it then, and the unlock gives it back.
    if (m_formEnable)
        m_formEnable(false);
    popUp();
}

void NameDialogPanel::Button3Click()
{
    if (isHidden() || !m_save)
        return;
    // The callback may open the dialog anew; it runs on a copy of itself.
    const Save save = m_save;
    if (save(m_choice ? ComboBoxCopyPodR->currentText() : EditDobBlud->text()))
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
    if (watched == ComboBoxCopyPodR && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button3Click();
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

void NameDialogPanel::closeDialog()
{
    hide();
    m_save = nullptr;
    if (m_formEnable)
        m_formEnable(true);
}
