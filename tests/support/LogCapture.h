#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

/// Collects every message logged while it lives, with its category, and passes each on to
/// the handler it replaced; also those logged on other threads. One at a time.
class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    /// @p filterRules as in QT_LOGGING_RULES; none keeps the categories' defaults.
    explicit LogCapture(const QString &filterRules = {})
    {
        if (!filterRules.isEmpty())
            QLoggingCategory::setFilterRules(filterRules);
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Line> lines() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    /// The lines of one category.
    QList<Line> of(const QString &category) const
    {
        const QMutexLocker lock(&m_mutex);
        QList<Line> found;
        for (const Line &line : m_lines) {
            if (line.category == category)
                found.append(line);
        }
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        LogCapture *capture = s_current;
        {
            const QMutexLocker lock(&capture->m_mutex);
            capture->m_lines.append({type, QString::fromLatin1(context.category), text});
        }
        capture->m_previous(type, context, text);
    }

    static inline LogCapture *s_current = nullptr;
    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};
