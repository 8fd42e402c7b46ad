#pragma once

#include "wire/amf/AmfValue.h"
#include "wire/models/vo/Annonce.h"

#include <QList>
#include <QMetaProperty>
#include <QString>

/// What the reading of records from values and the page reader share: the records are gadgets
/// whose properties are their wire fields, in wire order, and one way a wire value sets one.
namespace RecordFields {

struct Field
{
    QMetaProperty property;
    QString name;
    QMetaType type; // the property's, looked up once
};

template<typename Record> const QList<Field> &of()
{
    static const QList<Field> list = [] {
        const QMetaObject &meta = Record::staticMetaObject;
        QList<Field> l;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            l.append({meta.property(i), QString::fromLatin1(meta.property(i).name()),
                      meta.property(i).metaType()});
        return l;
    }();
    return list;
}

/// The field `index` of a record from its wire value, as the property's type wants it
/// (leniently, like the PHP side: a number or a text for either).
void set(Annonce &record, int index, const AmfValue &value);
void set(Image &record, int index, const AmfValue &value);

} // namespace RecordFields
