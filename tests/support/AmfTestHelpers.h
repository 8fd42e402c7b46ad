#pragma once

#include "wire/amf/AmfJson.h"

#include <QFile>
#include <QTest>

/// Lets QCOMPARE print AMF values, types visible (42 vs 42.0, "_class").
inline char *toString(const AmfValue &value)
{
    return qstrdup(Amf::toJson(value, false).constData());
}

/// An object member or associative entry, named in plain ASCII.
inline AmfMember member(const char *name, AmfValue value)
{
    return {QString::fromLatin1(name), std::move(value)};
}

/// A captured gateway exchange from tests/data/amf-vectors.
inline QByteArray amfVector(const QString &fileName)
{
    QFile file(QStringLiteral(VELORA_TEST_DATA "/amf-vectors/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test vector %s", qPrintable(fileName));
    return file.readAll();
}
