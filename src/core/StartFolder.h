#pragma once

#include <QString>

// The folder where a canteen's files live (base/, vedorin.ini, logo.jpg).
// A folder named on the command line comes first; then the current folder
// when it holds base/ (a portable copy, tests); otherwise "Ведорин" in the
// user's documents folder, which an installed program started from the
// desktop menu uses and makes on its first start.
class StartFolder
{
public:
    static const QString kDocumentsFolderName; // "Ведорин"

    // `option`: the folder given with --start-folder, empty when none.
    static StartFolder choose(const QString &option, const QString &current, const QString &documents);
    // The same with the process's current folder and the user's documents folder.
    static StartFolder choose(const QString &option);

    QString path() const { return m_path; }
    bool inDocuments() const { return m_inDocuments; }

    // On a first start in the documents folder: makes the folder and puts the
    // empty general base `shippedBase` into its base/ (made from the built-in
    // schema when that file is missing). Returns the message telling the user
    // where the files live, or an empty text when nothing had to be made.
    // Throws StoreError when the folder or the base cannot be made.
    QString prepare(const QString &shippedBase = shippedEmptyBase()) const;

    // The empty general base installed with the program: share/vedorin/data.bcs
    // beside the bin/ folder of the running program.
    static QString shippedEmptyBase();

private:
    StartFolder(const QString &path, bool inDocuments) : m_path(path), m_inDocuments(inDocuments) {}

    QString m_path;
    bool m_inDocuments = false;
};
