#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QUrl>

#include <memory>

/// An observable list of shared records: the very list object a screen displays.
/// Appends and removals are announced row by row so that a view keeps its place.
template<typename Record> class RecordList : public QAbstractListModel
{
public:
    using RecordPtr = std::shared_ptr<Record>;

    /// The role of a row's picture: the address it is shown from, empty until it is there.
    static constexpr int PictureRole = Qt::UserRole + 64;

    explicit RecordList(QList<RecordPtr> records = {}, QObject *parent = nullptr)
        : QAbstractListModel(parent), m_records(std::move(records))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const RecordPtr &at(qsizetype i) const { return m_records.at(i); }
    const RecordPtr &last() const { return m_records.last(); }
    const QList<RecordPtr> &records() const { return m_records; }

    void append(const RecordPtr &record) { append(QList<RecordPtr>{record}); }
    void append(const QList<RecordPtr> &records)
    {
        if (records.isEmpty())
            return;
        const int first = int(m_records.size());
        beginInsertRows({}, first, first + int(records.size()) - 1);
        m_records.append(records);
        endInsertRows();
    }
    void removeAt(qsizetype i)
    {
        beginRemoveRows({}, int(i), int(i));
        m_records.removeAt(i);
        endRemoveRows();
    }
    void removeLast() { removeAt(m_records.size() - 1); }
    /// Every row replaced by `records`, in one reset of the list.
    void replaceAll(QList<RecordPtr> records)
    {
        beginResetModel();
        m_records = std::move(records);
        m_pictures.clear();
        endResetModel();
    }

    /// The picture of `record`'s row has arrived at `address`; its row announces the change.
    void setPicture(const Record *record, const QUrl &address)
    {
        m_pictures.insert(record, address);
        for (qsizetype row = 0; row < m_records.size(); ++row) {
            if (m_records.at(row).get() == record)
                Q_EMIT dataChanged(index(int(row)), index(int(row)), {PictureRole});
        }
    }
    QUrl picture(const Record &record) const { return m_pictures.value(&record); }

protected:
    const Record *recordAt(const QModelIndex &index) const
    {
        return checkIndex(index, CheckIndexOption::IndexIsValid) ? m_records.at(index.row()).get()
                                                                 : nullptr;
    }

private:
    QList<RecordPtr> m_records;
    QHash<const Record *, QUrl> m_pictures;
};
