#include "SignaturesGroup.h"

#include "Icons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int kFieldWidth = 180;
constexpr int kRowStep = 30;
constexpr int kFirstRow = 30;
constexpr int kLabelWidth = 238;
} // namespace

const QStringList &SignaturesGroup::labels()
{
    static const QStringList list = {
        QStringLiteral("Структурное подразделение (получатель)"),
        QStringLiteral("Структурное подразделение (отправитель)"),
        QStringLiteral("Вид деятельности"),
        QStringLiteral("Должность руководителя"),
        QStringLiteral("Руководитель (ФИО)"),
        QStringLiteral("Затребовал (ФИО)"),
        QStringLiteral("Разрешил (ФИО)"),
        QStringLiteral("Отпустил (должность)"),
        QStringLiteral("Отпустил (ФИО)"),
        QStringLiteral("Получил (должность)"),
        QStringLiteral("Получил (ФИО)"),
        QStringLiteral("Калькулятор (ФИО)"),
        QStringLiteral("Медицинский работник (ФИО)"),
        QStringLiteral("Название в меню"),
    };
    return list;
}

SignaturesGroup::SignaturesGroup(QWidget *parent) : QGroupBox(QStringLiteral("   Подписи вида меню"), parent)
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

    for (int k = 1; k <= 14; ++k) {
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
    }
}
