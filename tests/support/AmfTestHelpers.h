#pragma once

#include "services/amf/AmfJson.h"

#include <QFile>
#include <QTest>

/// Lets QCOMPARE print AMF values, types visible (42 vs 42.0, "_class").
inline char *toString(const AmfValue &value)
{
    return qstrdup(Amf::toJson(value, false).constData());
}

/// A captured gateway exchange from tests/data/amf-vectors.
inline QByteArray amfVector(const QString &fileName)
{
    QFile file(QStringLiteral(VELORA_TEST_DATA "/amf-vectors/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test vector %s", qPrintable(fileName));
    return file.readAll();
}
