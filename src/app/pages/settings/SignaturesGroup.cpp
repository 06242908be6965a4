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
constexpr int kRowStep = 30;
constexpr int kFirstRow = 30;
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
    Image6 = new QToolButton(this);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setToolTip(QStringLiteral("Копировать"));
    Image6->setIcon(Icons::get(QStringLiteral("copy")));
    Image6->setAutoRaise(true);
    Image6->setCursor(Qt::PointingHandCursor);
    Image6->setGeometry(6, 0, 20, 20);
    ComboBoxPodpisi = new QComboBox(this);
    ComboBoxPodpisi->setObjectName(QStringLiteral("ComboBoxPodpisi"));
    ComboBoxPodpisi->setGeometry(190, 0, 230, 22);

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
        field->setObjectName(QStringLiteral("pol_%1").arg(k));
        field->setGeometry(x + kLabelWidth, y, kFieldWidth, 24);
        m_fields.append(field);
        // Every edit is written at once, typed or pasted alike.
        connect(field, &QLineEdit::textEdited, this, [this, k] { pol_1KeyUp(k); });
        TypingSteps::watch(field, m_window.session().history());
    }
    connect(ComboBoxPodpisi, &QComboBox::currentIndexChanged, this, &SignaturesGroup::ComboBoxPodpisiChange);
    connect(Image6, &QToolButton::clicked, this, &SignaturesGroup::Image6Click);
}

void SignaturesGroup::setCopyPanel(SignatureCopyPanel *panel)
{
    m_copy = panel;
    connect(m_copy->ComboBoxCopyPodpisi, &QComboBox::currentIndexChanged, this,
            &SignaturesGroup::ComboBoxCopyPodpisiChange);
    connect(m_copy->copyButton, &QPushButton::clicked, this, &SignaturesGroup::Button14Click);
    connect(m_copy, &SignatureCopyPanel::closeClicked, this, &SignaturesGroup::Image21Click);
}

void SignaturesGroup::ZapolnComboBoxPodpisi(QComboBox *box)
{
    const QStringList kinds = Signatures(m_window.session()).kinds();
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(kinds);
        box->setCurrentIndex(-1);
    }
    box->setVisible(!kinds.isEmpty());
    if (box == ComboBoxPodpisi)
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

void SignaturesGroup::ComboBoxPodpisiChange()
{
    if (ComboBoxPodpisi->currentIndex() < 0)
        return;
    const QString kind = ComboBoxPodpisi->currentText();
    m_window.run([&] {
        // A kind that is not found leaves the fields as they are.
        if (const std::optional<QStringList> texts = Signatures(m_window.session()).read(kind))
            showTexts(*texts);
    });
}

void SignaturesGroup::pol_1KeyUp(int k)
{
    const QString kind = ComboBoxPodpisi->currentText();
    const QString text = pol(k)->text();
    m_window.run([&] { Signatures(m_window.session()).write(kind, k, text); });
}

void SignaturesGroup::Image6Click()
{
    if (!m_copy)
        return;
    m_window.FormEnable(false);
    ZapolnComboBoxPodpisi(m_copy->ComboBoxCopyPodpisi);
    ComboBoxCopyPodpisiChange();
    m_copy->popUp();
}

void SignaturesGroup::ComboBoxCopyPodpisiChange()
{
    m_copy->copyButton->setEnabled(
        Signatures::canCopy(m_copy->ComboBoxCopyPodpisi->currentText(), ComboBoxPodpisi->currentText()));
}

void SignaturesGroup::Button14Click()
{
    const QString source = m_copy->ComboBoxCopyPodpisi->currentText();
    const QString target = ComboBoxPodpisi->currentText();
    m_window.run([&] {
        if (const std::optional<QStringList> texts = Signatures(m_window.session()).copy(source, target))
            showTexts(*texts);
    });
}

void SignaturesGroup::Image21Click()
{
    m_copy->hide();
    m_window.unlockUnlessHeld();
}
