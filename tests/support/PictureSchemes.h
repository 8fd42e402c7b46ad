#pragma once

#include <QFile>
#include <QString>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

/// The picture addresses a server could send that the app must never fetch or show: a local
/// file (a secret of the device), inline data, the app's own resources, another protocol.
namespace PictureSchemes {

/// The column "scheme" with one row per refused scheme.
inline void addRefusedRows()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("file") << u"file"_s;
    QTest::newRow("data") << u"data"_s;
    QTest::newRow("qrc") << u"qrc"_s;
    QTest::newRow("ftp") << u"ftp"_s;
}

/// An address of `scheme` for a picture a server could send; a file address reaches a
/// secret that it writes in `folder`, beside the app's storage.
inline QString refusedAddress(const QString &scheme, const QString &folder)
{
    if (scheme == "file"_L1) {
        const QString secret = folder + u"/passwd"_s;
        QFile file(secret);
        if (!file.open(QIODevice::WriteOnly) || file.write("root:x:0:0") < 0)
            qFatal("cannot write %s", qPrintable(secret));
        return QUrl::fromLocalFile(secret).toString();
    }
    if (scheme == "data"_L1)
        return u"data:text/plain;base64,cm9vdA==/passwd"_s;
    if (scheme == "qrc"_L1)
        return u"qrc:/Velora/assets/splash.png"_s;
    return scheme + u"://127.0.0.1/x/passwd"_s;
}

} // namespace PictureSchemes
