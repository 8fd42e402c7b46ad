#pragma once

#include "support/LoopbackPort.h"

#include "services/LocalDatabase.h"
#include "services/LocalPictures.h"
#include "services/StoreWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/// A fresh application storage folder per test: the private folder with its three picture
/// folders and "velora.db", and the picture files of the stores under test.
struct StoreFolder
{
    StoreFolder() : pictures(network, root.path() + "/private"_L1) {}

    QString privateFolder() const { return root.path() + "/private"_L1; }
    QString databaseFile() const { return LocalDatabase::fileIn(privateFolder()); }
    QString file(const QString &relative) const { return privateFolder() + u'/' + relative; }

    QTemporaryDir root;
    QNetworkAccessManager network;
    LocalPictures pictures;
};

/// An HTTP base URL on loopback where nothing listens: every download from it fails.
inline QString unreachableBase()
{
    return u"http://127.0.0.1:"_s + QString::number(unusedLoopbackPort());
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Every file under `folder`, as paths relative to it, sorted, once the stores' writes
/// asked so far (which delete pictures too) are done.
inline QStringList filesUnder(const QString &folder)
{
    StoreWriter::wait();
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

/// A second, independent connection for reading back what the stores wrote.
class DatabaseReader
{
public:
    explicit DatabaseReader(const QString &file)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        database.setDatabaseName(file);
        database.open();
    }
    ~DatabaseReader() { QSqlDatabase::removeDatabase(m_name); }

    /// The rows of `statement`, each as its values joined by "|" (NULL as "<null>"), once
    /// the stores' writes asked so far are done.
    QStringList rows(const QString &statement) const
    {
        StoreWriter::wait();
        QSqlQuery query(QSqlDatabase::database(m_name));
        QStringList rows;
        if (!query.exec(statement))
            return {u"error: "_s + statement};
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.isNull(i) ? u"<null>"_s : query.value(i).toString());
            rows.append(values.join(u'|'));
        }
        return rows;
    }
    int count(const QString &table) const
    {
        return rows(u"SELECT count(*) FROM "_s + table).value(0).toInt();
    }

private:
    QString m_name = u"reader-"_s + QString::number(quintptr(this));
};
