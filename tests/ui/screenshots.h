#pragma once
// A picture of a window for a person to look at: checked, and saved as a PNG when
// VELMORA_SCREENSHOT_DIR is set (tools/screenshots.sh under Xvfb).

#include <QDir>
#include <QPixmap>
#include <QtTest>

inline void KeepScreenshot(const QPixmap& picture, const QString& name, QSize size) {
    QVERIFY2(!picture.isNull(), qPrintable(name));
    QCOMPARE(picture.size(), size);
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QVERIFY(picture.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}
