#pragma once

#include <QAbstractListModel>
#include <QList>

#include <memory>

/// An observable list of shared records: the very list object a screen displays.
/// Appends and removals are announced row by row so that a view keeps its place.
template<typename Record> class RecordList : public QAbstractListModel
{
public:
    using RecordPtr = std::shared_ptr<Record>;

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

protected:
    const Record *recordAt(const QModelIndex &index) const
    {
        return checkIndex(index, CheckIndexOption::IndexIsValid) ? m_records.at(index.row()).get()
                                                                 : nullptr;
    }

private:
    QList<RecordPtr> m_records;
};
