#pragma once

#include <QStringList>
#include <QTest>

/// A data column "profile" with the app's arguments for each of the five device profiles,
/// portrait and landscape.
inline void addProfileRows()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<QStringList>("profile");
    for (const char *name :
         {"phone-dpi160", "phone-dpi240", "phone-dpi320", "phone-1080", "tablet"}) {
        const QString profile = QString::fromLatin1(name);
        QTest::newRow(name) << QStringList{u"--profile"_s, profile};
        QTest::newRow(qPrintable(profile + u" landscape"_s))
            << QStringList{u"--profile"_s, profile, u"--landscape"_s};
    }
}
