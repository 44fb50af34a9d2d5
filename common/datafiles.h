#pragma once

#include <QString>
#include <QStringList>

// Files the program ships with (the alarm sound, the help pages). A build
// tree and the embedded demo keep them beside the program; an installed
// program finds them in the data folder chosen when it was configured.

// The installed data folder, e.g. "/usr/share/orvan".
QString installedDataDir();

// The first of dirs holding relativePath; the last folder's path when none
// does, so that a message about the missing file names where it belongs.
QString findDataFile(const QStringList& dirs, const QString& relativePath);

// relativePath ("orvan.wav", "help/index.html") beside the program, else in
// the installed data folder.
QString programDataFile(const QString& programDir, const QString& relativePath);
