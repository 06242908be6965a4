#pragma once

#include <QString>

// Where the user's guide (its HTML pages) lies for a program in
// `programFolder`: installed with the documentation (share/doc/vedorin/guide
// beside bin/), in the build tree the program was built in, or in a folder
// "guide" beside a portable copy of the program. Empty when none of them
// holds the guide's contents page.
class GuideFolder
{
public:
    static QString find(const QString &programFolder);
};
