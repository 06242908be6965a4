#include "app/panels/SignatureCopyPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

SignatureCopyPanel::SignatureCopyPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_copy_podpis"), QStringLiteral("Копировать подписи из вида меню ..."),
                   QSize(256, 118), parent)
{
    addClosePicture(QStringLiteral("Image21"));
    signatureSourceBox = new QComboBox(this);
    signatureSourceBox->setObjectName(QStringLiteral("ComboBoxCopyPodpisi"));
    copyButton = new QPushButton(QStringLiteral("Копировать"), this);
    copyButton->setObjectName(QStringLiteral("Button14"));
    body()->addWidget(signatureSourceBox);
    body()->addStretch(1);
    body()->addWidget(copyButton, 0, Qt::AlignRight);
    copyButton->setDefault(true);
    setFocusTarget(copyButton);
}
