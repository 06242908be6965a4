/*
 * Builds the copy-menu overlay: source and target date fields from DateField::make, their labels
 * and a run button, stacked in the panel's body. The run button is the default button and the
 * focus target, so Enter runs it. Its click is passed on as executeClicked for the owner; the
 * panel copies nothing itself.
 */
#include "app/panels/CopyMenuPanel.h"

#include "app/widgets/DateField.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CopyMenuPanel::CopyMenuPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_Copy_Menu"), QStringLiteral("Копировать меню ..."), QSize(183, 188), parent)
{
    addClosePicture(QStringLiteral("Image2"));
    sourceDateField = DateField::make(QStringLiteral("DateEdit2"), this);
    targetDateField = DateField::make(QStringLiteral("DateEdit3"), this);
    runButton = new QPushButton(QStringLiteral("Выполнить"), this);
    runButton->setObjectName(QStringLiteral("Button9"));
    body()->addWidget(new QLabel(QStringLiteral("С даты ..."), this));
    body()->addWidget(sourceDateField);
    body()->addWidget(new QLabel(QStringLiteral("на дату ..."), this));
    body()->addWidget(targetDateField);
    // The stretch takes the spare height, keeping the button at the bottom of the fixed 188 px
    // panel.
    body()->addStretch(1);
    body()->addWidget(runButton);
    runButton->setDefault(true);
    setFocusTarget(runButton);
    connect(runButton, &QPushButton::clicked, this, &CopyMenuPanel::executeClicked);
}
