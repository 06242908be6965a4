#pragma once

class CopyMenuPanel;
class DragHintPanel;
class MessagePanel;
class NameDialogPanel;
class QuestionPanel;
class QWidget;
class SignatureCopyPanel;
class UnusedProductsPanel;
class WaitPanel;

// Every panel laid over the window, made hidden over `host`.
struct Panels
{
    explicit Panels(QWidget *host);

    NameDialogPanel *nameDialog;
    UnusedProductsPanel *unusedProducts;
    CopyMenuPanel *copyMenu;
    SignatureCopyPanel *signatureCopy;
    DragHintPanel *dragHint;
    // The three dialogue panels come last so they lie above the others.
    WaitPanel *wait;
    MessagePanel *message;
    QuestionPanel *question;

    // Whether a panel that keeps the window locked while it is open is
    // showing: the name dialog, the unused products, either copy panel, the
    // message or the question. Whoever closes a panel unlocks the window only
    // when none of them is left.
    bool lockHeld() const;
};
