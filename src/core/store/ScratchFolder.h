#pragma once

#include <QTemporaryDir>

// A private scratch folder in the system's temporary folder, removed again
// when the object goes. Its name carries the process id
// ("<program>-<process>-XXXXXX"), so the folders of programs that were killed
// are removed when the next one is made.
class ScratchFolder : public QTemporaryDir
{
public:
    ScratchFolder();
};
