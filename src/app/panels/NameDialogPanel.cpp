#include "NameDialogPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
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
}
