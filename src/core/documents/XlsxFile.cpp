/*
 * Builds a workbook through the spreadsheet library inside a scratch folder, then reads the closed
 * file back as bytes. The caller's fill callback adds sheets and cells. Every failure is rethrown
 * as a StoreError built by NewFile::failure for the target path: the scratch folder cannot be
 * made, the workbook cannot be created, a cell is refused, fill returns false, or close fails. The
 * library's numeric codes are turned into Russian reasons.
 */
#include "core/documents/XlsxFile.h"

#include "core/store/FileSystem.h"
#include "core/store/NewFile.h"
#include "core/store/ScratchFolder.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

namespace {

// The library's reasons in the user's words.
QString reason(lxw_error error)
{
    // Failures to create or read the library's temporary files share one reason; any other code
    // keeps its number in the message.
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("не хватило памяти");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("не удалось создать временный файл книги");
    default:
        return QStringLiteral("не удалось собрать книгу Excel (ошибка %1)").arg(int(error));
    }
}

} // namespace

namespace XlsxFile {

QByteArray build(const QString &target, const std::function<bool(lxw_workbook *, QString *)> &fill)
{
    ScratchFolder scratch;
    if (!scratch.isValid())
        throw StoreError(NewFile::failure(target, FileSystem::lastWriteWasDiskFull(QDir::tempPath(), 1 << 20),
                                          scratch.errorString()));
    const QString file = scratch.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    // The library takes a non-const char pointer. The tmpdir bytes are declared outside the inner
    // block so they outlive the workbook that points at them.
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    QString why;
    lxw_error closed = LXW_NO_ERROR;
    {
        // Held only while the workbook is open and closed, so the library's own output is kept
        // quiet for exactly that span.
        const FileSystem::QuietStandardError quiet;
        lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(file).constData(), &options);
        if (!workbook)
            throw StoreError(NewFile::failure(target, false, QStringLiteral("не удалось создать книгу Excel")));
        bool filled = false;
        try {
            // Only StoreError is caught here; the workbook is closed first so it is not left open
            // when the error is rethrown with the target's name.
            filled = fill(workbook, &why);
        } catch (const StoreError &e) {
            // A cell that cannot take its text: the book is closed and dropped.
            workbook_close(workbook);
            throw StoreError(NewFile::failure(target, false, e.message()));
        }
        // The close comes before the filled check so the workbook is released in both cases, and
        // the close result is kept for the check after the quiet block.
        closed = workbook_close(workbook);
        if (!filled)
            throw StoreError(NewFile::failure(target, false, why));
    }
    if (closed != LXW_NO_ERROR)
        throw StoreError(
            NewFile::failure(target, FileSystem::lastWriteWasDiskFull(scratch.path(), 1 << 20), reason(closed)));
    QFile made(file);
    if (!made.open(QIODevice::ReadOnly))
        throw StoreError(NewFile::failure(target, false, made.errorString()));
    // The finished file is returned whole, so the caller places it the same way as any other
    // document's bytes.
    return made.readAll();
}

void printLandscapeOnePageWide(lxw_worksheet *sheet)
{
    worksheet_set_landscape(sheet);
    // A height of 0 lets the library use as many pages tall as the sheet needs.
    worksheet_fit_to_pages(sheet, 1, 0);
}

} // namespace XlsxFile
