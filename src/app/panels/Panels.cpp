#include "app/panels/Panels.h"

#include "app/panels/CopyMenuPanel.h"
#include "app/panels/DragHintPanel.h"
#include "app/panels/MessagePanel.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/QuestionPanel.h"
#include "app/panels/SignatureCopyPanel.h"
#include "app/panels/UnusedProductsPanel.h"
#include "app/panels/WaitPanel.h"

Panels::Panels(QWidget *host)
    : nameDialog(new NameDialogPanel(host)), unusedProducts(new UnusedProductsPanel(host)),
      copyMenu(new CopyMenuPanel(host)), signatureCopy(new SignatureCopyPanel(host)), dragHint(new DragHintPanel(host)),
      wait(new WaitPanel(host)), message(new MessagePanel(host)), question(new QuestionPanel(host))
{
}

bool Panels::lockHeld() const
{
    const QWidget *holders[] = {nameDialog, unusedProducts, copyMenu, signatureCopy, message, question};
    for (const QWidget *panel : holders)
        if (!panel->isHidden())
            return true;
    return false;
}
