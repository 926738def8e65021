#include "DemoCopy.h"

#include "db/Backend.h"

#include <QDir>
#include <QFile>

namespace vandrel::testing {

bool copyDemoDatabase(const QString &folder)
{
    const QDir demo(vdb::demoDatabaseDirectory());
    const QStringList files = demo.entryList({QStringLiteral("*.db")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (const QString &file : files) {
        if (!QFile::copy(demo.filePath(file), QDir(folder).filePath(file)))
            return false;
    }
    return true;
}

} // namespace vandrel::testing
