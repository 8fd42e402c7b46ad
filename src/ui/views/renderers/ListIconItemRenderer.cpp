#include "views/renderers/ListIconItemRenderer.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

void ListIconItemRenderer::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizesChanged();
}

void ListIconItemRenderer::setStyleTextSize(int size)
{
    if (std::exchange(m_styleTextSize, size) != size)
        Q_EMIT sizesChanged();
}

int ListIconItemRenderer::labelTextSize() const
{
    const int size = LabelTextSize[m_sizeClass];
    return size > 0 ? size : m_styleTextSize;
}

void ListIconItemRenderer::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    m_richMessage = toRichText(message);
    Q_EMIT messageChanged();
}

QString ListIconItemRenderer::toRichText(const QString &markup)
{
    static const QRegularExpression fontTag(u"<font\\b[^>]*>"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sizeAttribute(u"\\bsize\\s*=\\s*([\"']?)(\\d+)\\1"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &tag : fontTag.globalMatch(markup)) {
        QString rewritten = tag.captured();
        rewritten.replace(sizeAttribute, u"style=\"font-size:\\2px\""_s);
        text += markup.mid(done, tag.capturedStart() - done);
        text += rewritten;
        done = tag.capturedEnd();
    }
    return text + markup.mid(done);
}
