#pragma once

#include "support/LoopbackPort.h"

#include "core/services/LocalDatabase.h"
#include "core/services/LocalPictures.h"
#include "core/services/StoreWriter.h"
#include "wire/models/vo/Annonce.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <future>
#include <thread>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

/// A fresh application storage folder per test: the private folder with its three picture
/// folders and "velora.db", the picture files of the stores under test, the writer of the
/// file's store writes, and the queue of the test thread's later turns.
struct StoreFolder
{
    StoreFolder() : pictures(network, privateFolder(), turns), writer(databaseFile()) {}
    /// A folder whose "velora.db" `layFile` writes before the store writer prepares it: the
    /// file that an earlier build, or a damaged device, left.
    explicit StoreFolder(const std::function<void(const QString &databaseFile)> &layFile)
        : pictures(network, privateFolder(), turns), writer(laid(databaseFile(), layFile))
    {
    }

    QString privateFolder() const { return root.path() + "/private"_L1; }
    QString databaseFile() const { return LocalDatabase::fileIn(privateFolder()); }
    QString file(const QString &relative) const { return privateFolder() + u'/' + relative; }

    static QString laid(const QString &file,
                        const std::function<void(const QString &databaseFile)> &layFile)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        layFile(file);
        return file;
    }

    QTemporaryDir root;
    QNetworkAccessManager network;
    TurnQueue turns;
    LocalPictures pictures;
    // After the pictures: the writes it finishes as it goes delete some.
    StoreWriter writer;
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

/// A small whole picture (PNG) whose bytes carry `label`: two pictures are told apart by their
/// bytes, and each counts as stored.
inline QByteArray pictureBytes(const QByteArray &label)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.setText(u"label"_s, QString::fromLatin1(label));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// Stores a whole picture labelled `label` at `path`, as a download would have.
inline void writePicture(const QString &path, const QByteArray &label)
{
    writeFile(path, pictureBytes(label));
}

/// Every file under `folder`, as paths relative to it, sorted.
inline QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

/// filesUnder(folder) once the writes asked of `writer` so far (which delete pictures too)
/// are done.
inline QStringList filesUnder(StoreWriter &writer, const QString &folder)
{
    writer.wait();
    return filesUnder(folder);
}

/// Holds back the writes asked of `writer` after it, until it is opened or goes.
class HeldWrites
{
public:
    explicit HeldWrites(StoreWriter &writer)
    {
        writer.write([gate = m_open.get_future().share()](const LocalDatabase &) { gate.wait(); });
    }
    ~HeldWrites()
    {
        if (m_opener.joinable())
            m_opener.join();
        else
            m_open.set_value();
    }
    HeldWrites(const HeldWrites &) = delete;
    HeldWrites &operator=(const HeldWrites &) = delete;

    /// Opens it `delay` from now, from a thread of its own: meanwhile the caller may block
    /// on the writes it holds.
    void openIn(std::chrono::milliseconds delay)
    {
        m_opener = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            m_open.set_value();
        });
    }

private:
    std::promise<void> m_open;
    std::thread m_opener;
};

/// A second, independent connection for reading back what the stores wrote.
class DatabaseReader
{
public:
    /// Reads `file`, which no StoreWriter writes to.
    explicit DatabaseReader(const QString &file)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        database.setDatabaseName(file);
        database.open();
    }
    /// Reads the file of `writer`, each time once the writes asked of it so far are done.
    explicit DatabaseReader(StoreWriter &writer) : DatabaseReader(writer.databaseFile())
    {
        m_writer = &writer;
    }
    ~DatabaseReader() { QSqlDatabase::removeDatabase(m_name); }

    /// The rows of `statement`, each as its values joined by "|" (NULL as "<null>").
    QStringList rows(const QString &statement) const
    {
        if (m_writer)
            m_writer->wait();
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
    StoreWriter *m_writer = nullptr;
};

/// An ad with every text field set (quotes in the description) and `pictures` pictures
/// under `base`.
inline Annonce fullAd(int id, const QString &base, int pictures = 2)
{
    Annonce a;
    a.id = id;
    a.title = u"Renault Clio "_s + QString::number(id);
    a.prix = u"85 000 DH"_s;
    a.annee = u"2014"_s;
    a.energie = u"Diesel"_s;
    a.kilometrage = u"120 000"_s;
    a.puissance = u"6 CV"_s;
    a.modele = u"Clio"_s;
    a.category = u"Citadine"_s;
    a.annonceur = u"Karim"_s;
    a.typeAnnonceur = u"particulier"_s;
    a.annonceurTel = u"0600000000"_s;
    a.setDescription(u"Très \"propre\", première main"_s);
    a.is_vendu = true;
    a.is_new = false;
    a.pubDate = u"12/03/2024"_s;
    a.ville = u"Casablanca"_s;
    a.vue = u"42"_s;
    a.equipements = u"Climatisation, ABS"_s;
    a.thumb = base + u"/annonces/"_s + QString::number(id) + u"/thumb.jpg"_s;
    a.detailPreview = u"<font size='16'>Clio</font>"_s;
    a.link = u"http://velora.test/annonce/"_s + QString::number(id);
    for (int i = 0; i < pictures; ++i) {
        Image image;
        image.id = i;
        image.source = base + u"/annonces/"_s + QString::number(id) + u"/photo"_s +
                       QString::number(i) + u".jpg"_s;
        a.images.append(image);
    }
    return a;
}

/// Ways a device damages "velora.db" between two runs.
namespace Damage {

/// Overwrites the whole file with bytes that are no database.
inline void garbage(const QString &file)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray bytes;
    for (int i = 0; i < 64 * 1024; ++i)
        bytes.append(char((i * 7919) >> 3));
    out.write(bytes);
}

/// Cuts the file to half its length, as a write stopped by a full or failing disk does.
inline void cutInHalf(const QString &file)
{
    QFile out(file);
    QVERIFY(out.resize(out.size() / 2));
}

/// Overwrites page `page` (counted from 1, 4096 bytes each) with garbage.
inline void overwritePage(const QString &file, int page)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::ReadWrite));
    QVERIFY(out.seek(qint64(page - 1) * 4096));
    out.write(QByteArray(4096, char(0xA5)));
}

inline int pageCount(const QString &file)
{
    return int(QFileInfo(file).size() / 4096);
}

} // namespace Damage

/// Limits the size of every file this process writes, as a full disk would, until it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
};
