/*
 * Holds the sizes, the message and the loading spinner of a list row for QML to bind to. Setters
 * signal only on a change; the label and message sizes are worked out at each read, so
 * sizesChanged stands for all of them. setMessage passes the markup through toStyledText, a single
 * pass that bounds length and nesting and closes what it opens. The spinner is made once, when the
 * last of its conditions comes true.
 */
#include "ui/views/renderers/ListIconItemRenderer.h"

#include "ui/quick/ChildItem.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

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

// A 0 in LabelTextSize hands over to the style's size, and the scale applies to either: 25 at a
// scale of 1.5 is 37.5, rounded to 38.
int ListIconItemRenderer::labelTextSize() const
{
    const int size = LabelTextSize[m_sizeClass];
    return qRound((size > 0 ? size : m_styleTextSize) * m_textScale);
}

int ListIconItemRenderer::messageTextSize() const
{
    return qRound((m_styledMessage.pixelSize > 0 ? m_styledMessage.pixelSize : m_styleTextSize) *
                  m_textScale);
}

void ListIconItemRenderer::setLoadingRow(bool loadingRow)
{
    if (loadingRow == m_loadingRow)
        return;
    m_loadingRow = loadingRow;
    makeSpinnerIfShown();
    Q_EMIT loadingRowChanged();
}

void ListIconItemRenderer::setSpinner(QQmlComponent *spinner)
{
    if (std::exchange(m_spinner, spinner) == spinner)
        return;
    makeSpinnerIfShown();
    Q_EMIT spinnerChanged();
}

void ListIconItemRenderer::componentComplete()
{
    // The base call comes first because isComponentComplete() holds only after it.
    QQuickItem::componentComplete();
    makeSpinnerIfShown();
}

// Called after each change to one of its conditions, as QML may set them in any order. A failed
// attempt leaves m_hasSpinner false and can be repeated; once true it stays so, and a component
// set later does not replace the item.
void ListIconItemRenderer::makeSpinnerIfShown()
{
    if (m_hasSpinner || !m_loadingRow || !m_spinner || !isComponentComplete())
        return;
    m_hasSpinner = makeChildItem(*m_spinner, *this) != nullptr;
}

void ListIconItemRenderer::setTextScale(qreal scale)
{
    if (std::exchange(m_textScale, scale) != scale)
        Q_EMIT sizesChanged();
}

void ListIconItemRenderer::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    // Read before m_styledMessage is replaced, because the size depends on the old message's own
    // font size.
    const int textSize = messageTextSize();
    m_styledMessage = toStyledText(message);
    Q_EMIT messageChanged();
    if (messageTextSize() != textSize)
        Q_EMIT sizesChanged();
}

namespace {

/// An element of the markup being read, and whether it was written out.
struct OpenElement
{
    QString name;
    bool kept;
};

/// The element's name as written: "FONT" in "<FONT size=2>" and "</FONT>".
QString elementName(QStringView tag)
{
    const qsizetype start = tag.startsWith(u"</") ? 2 : 1;
    qsizetype end = start;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.mid(start, end - start).toString();
}

bool isVoidElement(QStringView tag, const QString &name)
{
    return tag.endsWith(u"/>") || name.compare("br"_L1, Qt::CaseInsensitive) == 0 ||
           name.compare("hr"_L1, Qt::CaseInsensitive) == 0;
}

/// The font tag without its size attributes; the first absolute size goes to `pixelSize`
/// when it has none yet.
QString withoutSize(QString fontTag, int &pixelSize)
{
    // The closing quote must match the opening one, or both be absent. With size="16" color="red",
    // 16 goes to pixelSize and the colour stays; size="+2" is removed too, but its sign keeps it
    // from being taken as pixels.
    static const QRegularExpression sizeAttribute(u"\\s+size\\s*=\\s*([\"']?)([+-]?\\d+)\\1"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &size : sizeAttribute.globalMatch(fontTag)) {
        const QString value = size.captured(2);
        if (pixelSize == 0 && value[0].isDigit())
            pixelSize = value.toInt();
    }
    return fontTag.remove(sizeAttribute);
}

} // namespace

ListIconItemRenderer::StyledText ListIconItemRenderer::toStyledText(const QString &markup)
{
    // Never more is read than could be written, so hostile markup costs what a short one does.
    const QStringView input = QStringView(markup).left(4 * MaxStyledTextLength);
    QString text;
    int pixelSize = 0;
    // Elements left out for their depth are listed too, so that their end tags match them and not
    // a kept element further out.
    QList<OpenElement> open;
    int keptDepth = 0;
    const auto closeDownTo = [&](qsizetype size) {
        while (open.size() > size) {
            const OpenElement element = open.takeLast();
            if (element.kept) {
                text += u"</"_s + element.name + u'>';
                --keptDepth;
            }
        }
    };
    for (qsizetype at = 0; at < input.size() && text.size() < MaxStyledTextLength;) {
        const qsizetype tagEnd = input[at] == u'<' ? input.indexOf(u'>', at) : -1;
        if (input[at] == u'<' && tagEnd < 0) {
            text += u"&lt;"_s; // a lone "<" is text
            ++at;
            continue;
        }
        if (tagEnd < 0) {
            const qsizetype next = input.indexOf(u'<', at);
            const qsizetype end = next < 0 ? input.size() : next;
            // Clipped to the room left: after 1000 characters, 24 of a longer run still fit, and
            // the loop then ends.
            text += input.mid(at, std::min(end - at, MaxStyledTextLength - text.size()));
            at = end;
            continue;
        }
        const QStringView tag = input.mid(at, tagEnd - at + 1);
        at = tagEnd + 1;
        const QString name = elementName(tag);
        // Pictures would be fetched from whatever address the markup names.
        if (name.isEmpty() || name.compare("img"_L1, Qt::CaseInsensitive) == 0)
            continue;
        if (tag.startsWith(u"</")) {
            // Closes the innermost open element of that name, after everything still open inside
            // it. An end tag without a match is dropped.
            for (qsizetype i = open.size() - 1; i >= 0; --i) {
                if (open[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                    closeDownTo(i);
                    break;
                }
            }
            continue;
        }
        const bool kept = keptDepth < MaxStyledTextDepth;
        // A tag is written whole or reading stops, so the limit never cuts one in two.
        if (kept && text.size() + tag.size() > MaxStyledTextLength)
            break;
        if (kept)
            text += name.compare("font"_L1, Qt::CaseInsensitive) == 0
                        ? withoutSize(tag.toString(), pixelSize)
                        : tag.toString();
        if (isVoidElement(tag, name))
            continue;
        open.append({name, kept});
        keptDepth += kept;
    }
    // Runs after an early stop as well, so these end tags may come on top of MaxStyledTextLength.
    closeDownTo(0);
    return {text, pixelSize};
}
