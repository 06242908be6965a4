/*
 * Lets the user type how many children the current menu kind feeds on the open day, and writes
 * that count to the base. refresh() reads the typed count for the kind and shows the count worked
 * out from portions as the grey placeholder. store() runs when editing finishes: it refuses text
 * that does not parse and writes only when the value differs from the stored one. Both need
 * attach() to have given a window first; without one, refresh() returns early and store() does
 * nothing.
 */
#include "app/pages/canteen/ChildrenFedField.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/ration/ChildrenFed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

ChildrenFedField::ChildrenFedField(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("childrenFed"));
    childrenField = new QLineEdit(this);
    childrenField->setObjectName(QStringLiteral("EditDetei"));
    childrenField->setFixedWidth(70);
    // Typed only for a kind of an open day; the general base has none.
    childrenField->setEnabled(false);
    childrenField->setToolTip(QStringLiteral("Сколько детей питается этим видом меню в этот день; "
                                             "пусто — по наибольшему числу порций выбранных блюд"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Питается детей:"), this));
    row->addWidget(childrenField);
    connect(childrenField, &QLineEdit::editingFinished, this, &ChildrenFedField::store);
}

QString ChildrenFedField::kindId()
{
    Session &session = m_window->session();
    // An empty id means no kind of an open day, either a general base or no kind chosen. refresh()
    // then locks and empties the field, and store() writes nothing.
    if (!session.state().isDayMode() || session.state().kind.isEmpty())
        return {};
    return MenuStructure(session).kindId(session.state().kind);
}

void ChildrenFedField::refresh()
{
    if (!m_window)
        return;
    // Keeps the field's signals, editingFinished among them, quiet while the program fills it in,
    // so a refresh never reaches store().
    const QSignalBlocker quiet(childrenField);
    const QString id = kindId();
    childrenField->setEnabled(!id.isEmpty());
    if (id.isEmpty()) {
        childrenField->clear();
        childrenField->setPlaceholderText(QString());
        return;
    }
    ChildrenFed children(m_window->session().db());
    const std::optional<int> typed = children.typed(id);
    // With no typed count the text stays empty, so the placeholder shows the count from portions
    // instead.
    childrenField->setText(typed ? QString::number(*typed) : QString());
    childrenField->setPlaceholderText(QString::number(children.fromPortions(m_window->session().state().kind)));
}

void ChildrenFedField::store()
{
    const QString id = m_window ? kindId() : QString();
    if (id.isEmpty())
        return;
    const QString text = childrenField->text().trimmed();
    const std::optional<int> count = ChildrenFed::parse(text);
    // Empty text is accepted and stores no count. Only non-empty text that fails to parse is
    // refused.
    if (!text.isEmpty() && !count) {
        m_window->showMessage(
            QStringLiteral("Число детей «%1» не записано: введите целое число от 1 до 100000.").arg(text));
        // Puts the stored count back, so the refused text does not stay in the field.
        m_window->run([this] { refresh(); });
        return;
    }
    ChildrenFed children(m_window->session().db());
    bool same = false;
    // Compares with the stored value first, so an unchanged field writes nothing. For example,
    // leaving a box that holds 25 when 25 is stored skips the store.
    m_window->run([&] { same = children.typed(id) == count; });
    if (!same)
        m_window->run([&] { children.store(id, count); });
    // Stored: from now on Ctrl+Z in the field is the history's step.
    childrenField->setModified(false);
}
