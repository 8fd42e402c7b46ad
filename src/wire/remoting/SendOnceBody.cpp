/*
 * Hands out a byte array front to back through one offset that nothing here winds back.
 */
#include "wire/remoting/SendOnceBody.h"

#include <algorithm>
#include <cstring>

SendOnceBody::SendOnceBody(QByteArray bytes, QObject *parent)
    : QIODevice(parent), m_bytes(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 SendOnceBody::bytesAvailable() const
{
    // The base class adds the bytes it has buffered from readData() but not yet handed out.
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

qint64 SendOnceBody::readData(char *data, qint64 maxSize)
{
    if (m_read == m_bytes.size())
        return -1; // the end, for a sequential device
    const qint64 count = std::min(maxSize, m_bytes.size() - m_read);
    std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}
