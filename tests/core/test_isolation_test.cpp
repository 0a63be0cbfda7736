// The test command gives every suite folders of its own: a user's product folder, settings and
// language modules are never read or written by a test.

#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/gtest_qt.h"

TEST(TestIsolation, EveryFolderLiesInTheSuitesOwnHome) {
    const QString home = qEnvironmentVariable("VELMORA_TEST_HOME");
    ASSERT_FALSE(home.isEmpty()) << "the suite was not started by the test launcher";
    const QString ownHome = QDir::cleanPath(home);
    EXPECT_EQ(QDir::homePath(), ownHome);
    const auto inOwnHome = [&ownHome](const QString& path) {
        return QDir::cleanPath(path).startsWith(ownHome + u'/');
    };
    EXPECT_TRUE(inOwnHome(ProductFolder())) << ProductFolder().toStdString();
    for (const auto location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::GenericConfigLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::GenericDataLocation})
        EXPECT_TRUE(inOwnHome(QStandardPaths::writableLocation(location)))
            << QStandardPaths::writableLocation(location).toStdString();
    // Nothing of an earlier suite is left: the home starts empty of the product's folder.
    EXPECT_FALSE(QDir(ProductFolder()).exists());
}
