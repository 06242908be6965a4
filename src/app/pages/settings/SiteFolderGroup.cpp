/*
 * Keeps the website-file folder and the branch text, each stored on every user edit through
 * SiteMenuFolder or SiteMenuBranch inside m_window.run. Paths are shown with native separators and
 * stored with forward ones. reload fills both fields from the stored values and puts the default
 * folder in the placeholder, so an empty field still shows where files go. chooseFolder can be
 * replaced, and the browse button goes through it.
 */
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
    siteFolderField = new QLineEdit(this);
    siteFolderField->setObjectName(QStringLiteral("EditSite"));
    siteFolderBrowseButton = new QPushButton(QStringLiteral("Обзор ..."), this);
    siteFolderBrowseButton->setObjectName(QStringLiteral("ButtonSiteObzor"));
    siteFolderDefaultButton = new QPushButton(QStringLiteral("По умолчанию"), this);
    siteFolderDefaultButton->setObjectName(QStringLiteral("ButtonSiteDefault"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 8);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(QStringLiteral("Папка"), this), 0, 0);
    grid->addWidget(siteFolderField, 0, 1, 1, 2);
    grid->addWidget(siteFolderBrowseButton, 1, 1);
    grid->addWidget(siteFolderDefaultButton, 1, 2);
    branchField = new QLineEdit(this);
    branchField->setObjectName(QStringLiteral("EditSiteKorp"));
    branchField->setToolTip(QStringLiteral("Отделение или корпус школы: ячейка F1 файла, пусто — не указан"));
    grid->addWidget(new QLabel(QStringLiteral("Отд./корп"), this), 2, 0);
    grid->addWidget(branchField, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // The default chooser opens at the folder the field shows now.
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для файла сайта"),
                                                 siteFolderField->text());
    };
    // textEdited, not textChanged, so the setText calls in reload and browse do not store; browse
    // stores explicitly instead.
    connect(siteFolderField, &QLineEdit::textEdited, this, [this](const QString &text) { store(text); });
    connect(branchField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_window.run([&] { SiteMenuBranch(m_window.session()).store(text); }); });
    connect(siteFolderBrowseButton, &QPushButton::clicked, this, [this] {
        // An unset chooseFolder counts as a cancelled choice.
        const QString chosen = chooseFolder ? chooseFolder() : QString();
        if (chosen.isEmpty())
            return;
        // On Windows a chosen "C:/menu" is shown as "C:\menu", while store receives it and keeps
        // forward slashes.
        siteFolderField->setText(QDir::toNativeSeparators(chosen));
        store(chosen);
    });
    connect(siteFolderDefaultButton, &QPushButton::clicked, this, [this] {
        // clear() fires no textEdited, so the empty value is stored explicitly; an empty folder
        // falls back to the default shown as the placeholder.
        siteFolderField->clear();
        store(QString());
    });
}

void SiteFolderGroup::reload()
{
    SiteMenuFolder folder(m_window.session());
    siteFolderField->setPlaceholderText(QDir::toNativeSeparators(folder.defaultFolder()));
    // A day base opens even when the general base cannot be read just now;
    // the field then stays empty and the file command says what is wrong.
    QString stored;
    QString branch;
    try {
        // If stored() throws, the branch is not read either and both fields end up empty; if only
        // the branch read throws, the folder keeps its value.
        stored = folder.stored();
        branch = SiteMenuBranch(m_window.session()).stored();
    } catch (const StoreError &) {
    }
    siteFolderField->setText(QDir::toNativeSeparators(stored));
    branchField->setText(branch);
}

void SiteFolderGroup::store(const QString &folder)
{
    m_window.run([&] { SiteMenuFolder(m_window.session()).store(QDir::fromNativeSeparators(folder)); });
}
