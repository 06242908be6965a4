#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QLineEdit;
class QToolButton;
class SignatureCopyPanel;
class WindowServices;

// The group "   Подписи вида меню": the signature kind selector
// signatureKindBox, the copy picture copySignaturesButton ("Копировать") and the fourteen
// fields pol_1 … pol_14 in two columns (mas_podpisi: field k is pol(k)).
// Choosing a kind shows its fourteen texts; every edit of a field is written
// into the kind's Podpisi row at once; the copy panel copies another kind's
// texts onto the chosen one.
class SignaturesGroup : public QGroupBox
{
    Q_OBJECT
public:
    SignaturesGroup(WindowServices &window, QWidget *parent = nullptr);

    // The copy panel is one of the window's panels, made before the page.
    void setCopyPanel(SignatureCopyPanel *panel);

    QComboBox *signatureKindBox;
    QToolButton *copySignaturesButton;
    // pol_k for k = 1 … 14.
    QLineEdit *pol(int k) const { return m_fields.value(k - 1); }

    static const QStringList &labels();

    // The kinds into `box`, the first chosen (its
    // change handler runs); `box` is hidden when there are none.
    void fillKindBox(QComboBox *box);

    void signatureKindChanged();
    void storeSignature(int k);
    void openSignatureCopy();
    void signatureSourceChanged();
    void copySignatures();
    void closeSignatureCopy();

private:
    void showTexts(const QStringList &texts);

    WindowServices &m_window;
    SignatureCopyPanel *m_copy = nullptr;
    QList<QLineEdit *> m_fields;
};
