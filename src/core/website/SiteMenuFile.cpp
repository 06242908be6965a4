#include "core/website/SiteMenuFile.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/store/FileBatch.h"
#include "core/website/SiteMenu.h"
#include "core/website/SiteMenuFolder.h"
#include "core/website/SiteMenuWorkbook.h"

#include <QDir>

QString SiteMenuFile::fileName(const QDate &date)
{
    return SiteMenu::fileName(date, NutritionNorms::Age::From7To11);
}

void SiteMenuFile::make(Session &day, const QDate &date, const QString &target, FileBatch &batch, SiteMenuNotes &notes)
{
    for (const SiteMenu &menu : SiteMenu::read(day, date, notes)) {
        const QString path = QDir(target).filePath(menu.fileName());
        batch.add(path, SiteMenuWorkbook::build(menu, path));
    }
}

QStringList SiteMenuFile::write(const QString &folder)
{
    const QDate date = Paths::dateFromText(m_session.state().dayDate);
    if (!m_session.state().isDayMode() || !date.isValid()) {
        m_session.dialogue().message(QStringLiteral("Файл для сайта пишется из меню дня: откройте меню дня."));
        return {};
    }
    m_notes = {};
    SiteMenuNotes notes;
    if (SiteMenu::read(m_session, date, notes).isEmpty()) {
        m_session.dialogue().message(
            notes.leftOut.isEmpty()
                ? QStringLiteral("В меню дня не выбрано ни одного блюда: файл для сайта не записан.")
                : QStringLiteral("Файл для сайта не записан: у видов меню с выбранными блюдами (%1) приём пищи "
                                 "«не проверять». Задайте приём пищи на странице настроек, группа «Нормы питания».")
                      .arg(notes.leftOut.join(QStringLiteral(", "))));
        return {};
    }
    const QString target = SiteMenuFolder(m_session).target(folder);
    if (target.isEmpty())
        return {};
    FileBatch batch;
    notes = {};
    make(m_session, date, target, batch, notes);
    const QStringList written = batch.write();
    m_notes = notes;
    return written;
}
