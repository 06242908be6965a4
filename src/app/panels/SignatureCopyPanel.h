#pragma once

#include "app/panels/OverlayPanel.h"

class QComboBox;
class QPushButton;

// "Копировать подписи из вида меню ...": the source kind box
// signatureSourceBox, "Копировать" (copyButton) and a close picture (object name "Image21").
class SignatureCopyPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit SignatureCopyPanel(QWidget *parent);

    QComboBox *signatureSourceBox;
    QPushButton *copyButton;
};
