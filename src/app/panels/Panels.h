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
};
