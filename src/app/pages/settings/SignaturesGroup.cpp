/*
 * Builds a fixed-size group with a line edit for every signature field, placed by hand in columns
 * of seven, plus a kind selector and a copy button in the title strip. Choosing a kind reads its
 * texts through Signatures and shows them. Each user edit writes that one field for the current
 * kind. The copy panel, attached by setCopyPanel, gets its kinds from fillKindBox. Its copy button
 * is enabled per Signatures::canCopy, and it copies the source kind's texts onto the chosen kind
 * and shows the result. Opening it disables the window's areas and closing unlocks them. Every
 * session call runs inside m_window.run.
 */
#include "app/pages/settings/SignaturesGroup.h"

#include "app/Icons.h"
#include "app/WindowServices.h"
#include "app/history/TypingSteps.h"
#include "app/panels/SignatureCopyPanel.h"
#include "core/Session.h"
#include "core/settings/Signatures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kFieldWidth = 180;
// Rows are 30 px apart from y = 30, so the seventh row sits at 30 + 6 × 30 = 210 and its 24 px
// field ends at 234, inside the 249 px height.
constexpr int kRowStep = 30;
constexpr int kFirstRow = 30;
// The label is 238 − 6 = 232 px wide, and the field starts 238 px right of the column's x.
constexpr int kLabelWidth = 238;
} // namespace

const QStringList &SignaturesGroup::labels()
{
    return Signatures::labels();
}

SignaturesGroup::SignaturesGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("   Подписи вида меню"), parent), m_window(window)
{
    setObjectName(QStringLiteral("Rct_GBPodpisi"));
    setFixedSize(870, 249);
    // The copy picture stands in the spaces that open the group's title.
    copySignaturesButton = new QToolButton(this);
    copySignaturesButton->setObjectName(QStringLiteral("Image6"));
    copySignaturesButton->setToolTip(QStringLiteral("Копировать"));
    copySignaturesButton->setIcon(Icons::get(QStringLiteral("copy")));
    copySignaturesButton->setAutoRaise(true);
    copySignaturesButton->setCursor(Qt::PointingHandCursor);
    copySignaturesButton->setGeometry(6, 0, 20, 20);
    signatureKindBox = new QComboBox(this);
    signatureKindBox->setObjectName(QStringLiteral("ComboBoxPodpisi"));
    signatureKindBox->setGeometry(190, 0, 230, 22);

    // Worked example: k = 9 gives col 1 and row 1, so x = 438 and y = 60. The label sits at (438,
    // 58) and the field at (676, 60), ending at 856, inside the 870 px width. Two columns of seven
    // fit this fixed size.
    for (int k = 1; k <= Signatures::kFields; ++k) {
        const int col = (k - 1) / 7;
        const int row = (k - 1) % 7;
        const int x = 8 + col * 430;
        const int y = kFirstRow + row * kRowStep;
        auto *label = new QLabel(labels().at(k - 1), this);
        label->setGeometry(x, y - 2, kLabelWidth - 6, 28);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *field = new QLineEdit(this);
        // Names run from pol_1, matching pol(k), which reads m_fields at k − 1.
        field->setObjectName(QStringLiteral("pol_%1").arg(k));
        field->setGeometry(x + kLabelWidth, y, kFieldWidth, 24);
        m_fields.append(field);
        // Every edit is written at once, typed or pasted alike.
        connect(field, &QLineEdit::textEdited, this, [this, k] { storeSignature(k); });
        TypingSteps::watch(field, m_window.session().history());
    }
    connect(signatureKindBox, &QComboBox::currentIndexChanged, this, &SignaturesGroup::signatureKindChanged);
    connect(copySignaturesButton, &QToolButton::clicked, this, &SignaturesGroup::openSignatureCopy);
}

void SignaturesGroup::setCopyPanel(SignatureCopyPanel *panel)
{
    m_copy = panel;
    // Until this runs m_copy stays null and openSignatureCopy does nothing. signatureSourceChanged
    // and copySignatures dereference m_copy, so they are only reached through these connections or
    // after the panel is set.
    connect(m_copy->signatureSourceBox, &QComboBox::currentIndexChanged, this,
            &SignaturesGroup::signatureSourceChanged);
    connect(m_copy->copyButton, &QPushButton::clicked, this, &SignaturesGroup::copySignatures);
    connect(m_copy, &SignatureCopyPanel::closeClicked, this, &SignaturesGroup::closeSignatureCopy);
}

void SignaturesGroup::fillKindBox(QComboBox *box)
{
    // Refilled with signals blocked and the index set to −1. The unblocked setCurrentIndex(0) then
    // fires exactly one change, from −1 to 0; for signatureKindBox that loads the first kind's
    // texts. With no kinds the index stays −1 and no handler runs.
    const QStringList kinds = Signatures(m_window.session()).kinds();
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(kinds);
        box->setCurrentIndex(-1);
    }
    box->setVisible(!kinds.isEmpty());
    if (box == signatureKindBox)
        setVisible(!kinds.isEmpty());
    if (!kinds.isEmpty())
        box->setCurrentIndex(0); // the box's change handler
}

void SignaturesGroup::showTexts(const QStringList &texts)
{
    for (int k = 1; k <= Signatures::kFields; ++k) {
        pol(k)->setText(texts.value(k - 1));
        pol(k)->setCursorPosition(0); // a long text shows its beginning
    }
}

void SignaturesGroup::signatureKindChanged()
{
    // −1 occurs after an empty refill; there is then no kind to read.
    if (signatureKindBox->currentIndex() < 0)
        return;
    const QString kind = signatureKindBox->currentText();
    m_window.run([&] {
        // A kind that is not found leaves the fields as they are.
        if (const std::optional<QStringList> texts = Signatures(m_window.session()).read(kind))
            showTexts(*texts);
    });
}

void SignaturesGroup::storeSignature(int k)
{
    const QString kind = signatureKindBox->currentText();
    const QString text = pol(k)->text();
    m_window.run([&] { Signatures(m_window.session()).write(kind, k, text); });
}

void SignaturesGroup::openSignatureCopy()
{
    if (!m_copy)
        return;
    m_window.setAreasEnabled(false);
    fillKindBox(m_copy->signatureSourceBox);
    // Called directly because an empty source list fires no change, and the copy button must still
    // get its state.
    signatureSourceChanged();
    m_copy->popUp();
}

void SignaturesGroup::signatureSourceChanged()
{
    m_copy->copyButton->setEnabled(
        Signatures::canCopy(m_copy->signatureSourceBox->currentText(), signatureKindBox->currentText()));
}

void SignaturesGroup::copySignatures()
{
    const QString source = m_copy->signatureSourceBox->currentText();
    const QString target = signatureKindBox->currentText();
    m_window.run([&] {
        // Shown through setText, so the copied texts cause no textEdited writes of their own.
        if (const std::optional<QStringList> texts = Signatures(m_window.session()).copy(source, target))
            showTexts(*texts);
    });
}

void SignaturesGroup::closeSignatureCopy()
{
    m_copy->hide();
    m_window.unlockUnlessHeld();
}
