#include "app/pages/settings/SiteFolderGroup.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/store/StoreError.h"
#include "core/website/SiteMenuBranch.h"
#include "core/website/SiteMenuFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SiteFolderGroup::SiteFolderGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Файл для сайта"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxSite"));
    EditSite = new QLineEdit(this);
    EditSite->setObjectName(QStringLiteral("EditSite"));
    ButtonSiteObzor = new QPushButton(QStringLiteral("Обзор ..."), this);
    ButtonSiteObzor->setObjectName(QStringLiteral("ButtonSiteObzor"));
    ButtonSiteDefault = new QPushButton(QStringLiteral("По умолчанию"), this);
    ButtonSiteDefault->setObjectName(QStringLiteral("ButtonSiteDefault"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 8);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(QStringLiteral("Папка"), this), 0, 0);
    grid->addWidget(EditSite, 0, 1, 1, 2);
    grid->addWidget(ButtonSiteObzor, 1, 1);
    grid->addWidget(ButtonSiteDefault, 1, 2);
    EditSiteKorp = new QLineEdit(this);
    EditSiteKorp->setObjectName(QStringLiteral("EditSiteKorp"));
    EditSiteKorp->setToolTip(QStringLiteral("Отделение или корпус школы: ячейка F1 файла, пусто — не указан"));
    grid->addWidget(new QLabel(QStringLiteral("Отд./корп"), this), 2, 0);
    grid->addWidget(EditSiteKorp, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для файла сайта"), EditSite->text());
    };
    connect(EditSite, &QLineEdit::textEdited, this, [this](const QString &text) { store(text); });
    connect(EditSiteKorp, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_window.run([&] { SiteMenuBranch(m_window.session()).store(text); }); });
    connect(ButtonSiteObzor, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder ? chooseFolder() : QString();
        if (chosen.isEmpty())
            return;
        EditSite->setText(QDir::toNativeSeparators(chosen));
        store(chosen);
    });
    connect(ButtonSiteDefault, &QPushButton::clicked, this, [this] {
        EditSite->clear();
        store(QString());
    });
}

void SiteFolderGroup::reload()
{
    SiteMenuFolder folder(m_window.session());
    EditSite->setPlaceholderText(QDir::toNativeSeparators(folder.defaultFolder()));
    // A day base opens even when the general base cannot be read just now;
    // the field then stays empty and the file command says what is wrong.
    QString stored;
    QString branch;
    try {
        stored = folder.stored();
        branch = SiteMenuBranch(m_window.session()).stored();
    } catch (const StoreError &) {
    }
    EditSite->setText(QDir::toNativeSeparators(stored));
    EditSiteKorp->setText(branch);
}

void SiteFolderGroup::store(const QString &folder)
{
    m_window.run([&] { SiteMenuFolder(m_window.session()).store(QDir::fromNativeSeparators(folder)); });
}
