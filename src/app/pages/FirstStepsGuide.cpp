#include "app/pages/FirstStepsGuide.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kSteps[] = {
    "Добавьте вид меню на странице «Настройки», например «Завтрак» или «Обед».",
    "Там же добавьте в вид меню разделы, например «Каши» и «Напитки».",
    "На странице «Столовая» добавьте блюда на вкладке «База блюд», а продукты с ценами — на вкладке "
    "«Требование-накладная»: щёлкните список правой кнопкой мыши и выберите «Добавить».",
};
} // namespace

FirstStepsGuide::FirstStepsGuide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("firstStepsGuide"));
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("firstStepsCard"));
    card->setFixedWidth(600);

    auto *heading = new QLabel(QStringLiteral("В базе пока нет ни одного вида меню"), card);
    heading->setObjectName(QStringLiteral("firstStepsHeading"));
    // Numbers in a column of their own, so a wrapped step stays indented.
    auto *steps = new QGridLayout;
    steps->setHorizontalSpacing(8);
    steps->setVerticalSpacing(6);
    steps->setColumnStretch(1, 1);
    int row = 0;
    for (const char *text : kSteps) {
        steps->addWidget(new QLabel(QStringLiteral("%1.").arg(row + 1), card), row, 0, Qt::AlignTop | Qt::AlignRight);
        auto *step = new QLabel(QString::fromUtf8(text), card);
        step->setWordWrap(true);
        steps->addWidget(step, row++, 1);
    }
    openSettings = new QPushButton(QStringLiteral("Открыть настройки"), card);
    openSettings->setObjectName(QStringLiteral("openSettingsButton"));
    setOrganization = new QPushButton(QStringLiteral("Указать организацию…"), card);
    setOrganization->setObjectName(QStringLiteral("guideSetOrganization"));
    setOrganization->hide();
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(openSettings);
    buttons->addWidget(setOrganization);
    buttons->addStretch(1);

    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(28, 22, 28, 24);
    inside->setSpacing(14);
    inside->addWidget(heading);
    inside->addLayout(steps);
    inside->addLayout(buttons);

    // The card stands a little above the middle of the free space. Stretches,
    // not an alignment, centre it: only then do its wrapped lines get their height.
    auto *across = new QHBoxLayout;
    across->addStretch(1);
    across->addWidget(card);
    across->addStretch(1);
    auto *outside = new QVBoxLayout(this);
    outside->addStretch(2);
    outside->addLayout(across);
    outside->addStretch(3);
}
