#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Files made whole in memory, then put in place together: every target is
// checked before the first file is written, so a name that cannot take a
// file (a link, a folder) refuses the lot with nothing written; a failure
// part way through names the files already written.
class FileBatch
{
public:
    void add(const QString &path, const QByteArray &bytes) { m_files.append({path, bytes}); }
    bool isEmpty() const { return m_files.isEmpty(); }
    QStringList paths() const;

    // Throws StoreError naming the first target that cannot take its file.
    void check() const;
    // Checks, then writes each file whole (beside its name, then renamed over
    // it), in order. Returns the paths written. A failure throws StoreError
    // that tells which files were written before it and which were not.
    QStringList write() const;

private:
    struct File
    {
        QString path;
        QByteArray bytes;
    };
    QList<File> m_files;
};
