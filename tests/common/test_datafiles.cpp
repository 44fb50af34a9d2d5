#include "common/datafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A build tree or the embedded demo keeps the sound and help beside the
// program; an installed program finds them in the data folder.
TEST(DataFiles, BesideTheProgramFirstThenTheDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString program = tmp.filePath(QStringLiteral("bin"));
    const QString data = tmp.filePath(QStringLiteral("share"));
    const auto make = [](const QString& path) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    struct Case {
        const char* what;
        QStringList files; // made before the look-up
        QString expected;
    };
    const QString help = QStringLiteral("help/index.html");
    const Case cases[] = {
        {"in both", {program + u'/' + help, data + u'/' + help}, program + u'/' + help},
        {"beside the program only", {program + u'/' + help}, program + u'/' + help},
        {"in the data folder only", {data + u'/' + help}, data + u'/' + help},
        {"in neither: where it belongs", {}, data + u'/' + help},
        {"a folder of that name is no file",
         {program + u'/' + help + QStringLiteral("/x"), data + u'/' + help},
         data + u'/' + help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(program).removeRecursively();
        QDir(data).removeRecursively();
        for (const QString& f : c.files)
            make(f);
        EXPECT_EQ(findDataFile({program, data}, help), c.expected);
    }

    // Nothing beside the program: the configured data folder.
    QDir(program).removeRecursively();
    EXPECT_EQ(programDataFile(program, QStringLiteral("orvan.wav")),
              QDir(installedDataDir()).filePath(QStringLiteral("orvan.wav")));
    make(program + QStringLiteral("/orvan.wav"));
    EXPECT_EQ(programDataFile(program, QStringLiteral("orvan.wav")), program + QStringLiteral("/orvan.wav"));
}

} // namespace
