#include "Panels.h"

#include "CopyMenuPanel.h"
#include "DragHintPanel.h"
#include "MessagePanel.h"
#include "NameDialogPanel.h"
#include "QuestionPanel.h"
#include "SignatureCopyPanel.h"
#include "UnusedProductsPanel.h"
#include "WaitPanel.h"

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
