/*
 * Builds a scrollable form with one label and one combo per section text found in the dish cards.
 * reload rebuilds every row from SiteLabels; each combo offers kAsItStands followed by the
 * template labels and starts at the stored label. A user choice is stored at once, with
 * kAsItStands stored as an empty string. boxOf finds a row's combo by its label text.
 */
#include "app/pages/settings/SiteLabelsGroup.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/store/StoreError.h"
#include "core/website/SiteLabels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

SiteLabelsGroup::SiteLabelsGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Метки для сайта"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxMetki"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Long card texts wrap; the group scrolls only downwards.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inside = new QWidget(scroll);
    m_form = new QFormLayout(inside);
    m_form->setContentsMargins(0, 0, 4, 0);
    m_form->setVerticalSpacing(4);
    scroll->setWidget(inside);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 4, 6);
    column->addWidget(scroll);
    setToolTip(QStringLiteral("Раздел из карточки блюда → метка столбца «Раздел» файла для сайта"));
}

QComboBox *SiteLabelsGroup::boxOf(const QString &text) const
{
    // A linear search by label text. The "no sections" row is added as a spanning widget, so its
    // LabelRole item is null and the item check skips it.
    for (int row = 0; row < m_form->rowCount(); ++row) {
        QLayoutItem *item = m_form->itemAt(row, QFormLayout::LabelRole);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        if (label && label->text() == text)
            return qobject_cast<QComboBox *>(m_form->itemAt(row, QFormLayout::FieldRole)->widget());
    }
    return nullptr;
}

void SiteLabelsGroup::reload()
{
    // removeRow deletes the row's widgets, so old combos and their connections go with them.
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    QStringList texts;
    QStringList labels;
    // A day base opens even when the general base cannot be read just now;
    // the group then stays empty and the file command says what is wrong.
    m_window.run([&] {
        SiteLabels known(m_window.session());
        texts = known.cardTexts();
        for (const QString &text : texts)
            labels << known.labelOf(text);
    });
    for (int i = 0; i < labels.size(); ++i) {
        // No parent yet; addRow reparents the label and combo into the form's widget.
        auto *box = new QComboBox;
        box->addItem(kAsItStands);
        box->addItems(SiteLabels::templateLabels());
        // An empty stored label selects kAsItStands. A label not in the non-editable list leaves
        // index 0, which is also kAsItStands.
        box->setCurrentText(labels.at(i).isEmpty() ? kAsItStands : labels.at(i));
        auto *label = new QLabel(texts.at(i));
        label->setTextFormat(Qt::PlainText);
        label->setToolTip(texts.at(i));
        label->setWordWrap(true);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_form->addRow(label, box);
        const QString text = texts.at(i);
        // activated fires only on a user choice, not on the setCurrentText above; text is captured
        // by value for each row.
        connect(box, &QComboBox::activated, this, [this, text, box] { store(text, box); });
    }
    if (texts.isEmpty())
        m_form->addRow(new QLabel(QStringLiteral("В карточках блюд нет разделов")));
}

void SiteLabelsGroup::store(const QString &text, QComboBox *box)
{
    // The reverse of the mapping used when rows are built: kAsItStands is stored as an empty
    // label.
    const QString label = box->currentText() == kAsItStands ? QString() : box->currentText();
    m_window.run([&] { SiteLabels(m_window.session()).store(text, label); });
}
