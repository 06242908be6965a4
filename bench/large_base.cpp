// Makes a start folder holding the large benchmark canteen, for timing whole
// processes against it: large_base DIR (DIR/base/data.bcs, nothing computed).
#include "LargeBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Использование: large_base ПАПКА" << Qt::endl;
        return 2;
    }
    LargeBase::create(QDir(args.at(1)).absolutePath());
    return 0;
}
