#include "datafiles.h"

#include <QDir>
#include <QFileInfo>

QString installedDataDir()
{
    return QStringLiteral(ORVAN_DATA_DIR);
}

QString findDataFile(const QStringList& dirs, const QString& relativePath)
{
    QString path;
    for (const QString& dir : dirs) {
        path = QDir(dir).filePath(relativePath);
        if (QFileInfo(path).isFile()) return path;
    }
    return path;
}

QString programDataFile(const QString& programDir, const QString& relativePath)
{
    return findDataFile({programDir, installedDataDir()}, relativePath);
}
