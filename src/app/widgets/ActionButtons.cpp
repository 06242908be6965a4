#include "app/widgets/ActionButtons.h"

#include "app/Icons.h"

#include <QToolButton>
#include <algorithm>

namespace {
struct ActionLook
{
    const char *hint;
    const char *icon;
};
const ActionLook kActions[ActionButtons::kCount] = {
    {"Создать новое меню на день", "day-new"},
    {"Копировать меню указанного дня", "day-copy"},
    {"Редактировать данные на указанный день", "day-edit"},
    {"Создать печатную форму", "print-form"},
    {"Печатать", "print"},
    {"Опубликовать", "publish"},
    {"Отменить публикацию", "unpublish"},
    {"Выйти из режима редактирования", "exit-edit"},
    {"Файл для сайта", "site-file"},
    {"День цикла", "cycle"},
    {"Ведомость контроля за рационом", "excel"},
    {"Папка food", "folder"},
};
constexpr int kMargin = 9;
constexpr int kSide = 50;
constexpr int kTop = 24;
} // namespace

ActionButtons::ActionButtons(QWidget *parent) : QGroupBox(QStringLiteral("Действия"), parent)
{
    setObjectName(QStringLiteral("GroupBox2"));
    for (int i = 0; i < kCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Img%1").arg(i + 1));
        b->setToolTip(QString::fromUtf8(kActions[i].hint));
        b->setIcon(Icons::get(QString::fromLatin1(kActions[i].icon)));
        b->setIconSize(QSize(42, 42));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(kMargin + i * kSide, kTop, kSide, kSide);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, i] { emit clicked(i + 1); });
        m_buttons.append(b);
    }
}

void ActionButtons::showActionButtons(int reg, bool dayBaseExists)
{
    if (reg == 2)
        showOnly({4, 5, 6, 7, 9, 10, 8});
    else if (dayBaseExists)
        showOnly({1, 2, 3, 11, 12});
    else
        showOnly({1, 2, 11, 12});
}

void ActionButtons::showOnly(const QList<int> &numbers)
{
    // A button pressed from the keyboard may go with the mode: the focus
    // stays in the group, on its first button, instead of wandering off.
    const QWidget *focus = window()->focusWidget();
    const bool focusHere = focus && isAncestorOf(focus);
    for (QToolButton *b : m_buttons)
        b->hide();
    placeShown(numbers);
    if (focusHere && !numbers.isEmpty() && !isAncestorOf(window()->focusWidget()))
        button(numbers.first())->setFocus(Qt::OtherFocusReason);
}

void ActionButtons::placeShown(const QList<int> &numbers)
{
    int x = kMargin;
    QToolButton *previous = nullptr;
    for (int n : numbers) {
        QToolButton *b = button(n);
        b->move(x, kTop);
        b->show();
        x += kSide;
        // Tab goes through the buttons as they are drawn, left to right.
        if (previous)
            setTabOrder(previous, b);
        previous = b;
    }
    setFixedWidth(x + kMargin);
}

QList<QToolButton *> ActionButtons::shownButtons() const
{
    QList<QToolButton *> shown;
    for (QToolButton *b : m_buttons)
        if (!b->isHidden())
            shown.append(b);
    // Left to right, as the user sees them.
    std::sort(shown.begin(), shown.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    return shown;
}
