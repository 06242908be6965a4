#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct lxw_workbook;
struct lxw_worksheet;

// A workbook made with the spreadsheet library in a private scratch folder,
// handed back as the finished file's bytes, so it reaches its place the way
// every other document does (a new file beside it, flushed, renamed over the
// old one). The library's English diagnostics never reach the user.
namespace XlsxFile {

// Runs `fill` on a new workbook and closes it. `fill` returns false with
// `why` set when it cannot build the sheet. Throws StoreError when the
// library fails; the message names `target`.
QByteArray build(const QString &target, const std::function<bool(lxw_workbook *, QString *why)> &fill);

// A printed sheet: landscape, one page wide, as many pages tall as it needs.
void printLandscapeOnePageWide(lxw_worksheet *sheet);

} // namespace XlsxFile
