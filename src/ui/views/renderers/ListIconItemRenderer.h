#pragma once

#include "core/utils/SizeClass.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// A list row with an icon, a label, a message and a decorator at its end: its sizes and
/// its message as Qt Quick's styled text, which a row lays out without a text document.
/// ListIconItemRenderer.qml draws the row on this base; the loading row shows a spinner in place of
/// its content, made the first time the row object draws the loading row and kept for its later
/// uses: most row objects never draw it, and a row made during a flick costs less without one.
class ListIconItemRenderer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ListIconItemRendererBase)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizesChanged)
    /// The label size the app's style gives, taken where the size class sets none.
    Q_PROPERTY(int styleTextSize READ styleTextSize WRITE setStyleTextSize NOTIFY sizesChanged)
    /// The user's text scale (AppTheme.textScale), of the label and of the message.
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY sizesChanged)
    Q_PROPERTY(int labelTextSize READ labelTextSize NOTIFY sizesChanged)
    /// The spinner's side; 0 where it keeps its own size.
    Q_PROPERTY(int spinnerSize READ spinnerSize NOTIFY sizesChanged)
    /// The row stands for the next page on its way.
    Q_PROPERTY(bool loadingRow READ isLoadingRow WRITE setLoadingRow NOTIFY loadingRowChanged)
    /// What the loading row shows; made into a child of the row the first time it is needed.
    Q_PROPERTY(QQmlComponent *spinner READ spinner WRITE setSpinner NOTIFY spinnerChanged)
    /// The message in the display's simple markup (font and link tags) ...
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    /// ... as styled text, which looks the same ...
    Q_PROPERTY(QString styledMessage READ styledMessage NOTIFY messageChanged)
    /// ... at the pixel size its first sized font gives, else at the style's size.
    Q_PROPERTY(int messageTextSize READ messageTextSize NOTIFY sizesChanged)

public:
    using QQuickItem::QQuickItem;

    /// 0: the style's size.
    static constexpr BySizeClass<int> LabelTextSize{35, 25, 0, 0, 0};
    /// 0: the spinner's own size.
    static constexpr BySizeClass<int> SpinnerSize{50, 0, 0, 0, 0};

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int styleTextSize() const { return m_styleTextSize; }
    void setStyleTextSize(int size);
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    int labelTextSize() const;
    int spinnerSize() const { return SpinnerSize[m_sizeClass]; }
    bool isLoadingRow() const { return m_loadingRow; }
    void setLoadingRow(bool loadingRow);
    QQmlComponent *spinner() const { return m_spinner; }
    void setSpinner(QQmlComponent *spinner);
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString styledMessage() const { return m_styledMessage.text; }
    int messageTextSize() const;

    /// Bounds of the markup a row lays out: the gateway's previews stay far below them, and
    /// a hostile one (thousands of nested tags) costs no more than a normal row.
    static constexpr qsizetype MaxStyledTextLength = 1024;
    static constexpr int MaxStyledTextDepth = 8;

    struct StyledText
    {
        QString text;
        int pixelSize = 0;
        bool operator==(const StyledText &) const = default;
    };

    /// The display's markup as styled text. Its fonts are sized in pixels (<font size="16">,
    /// where styled text reads the HTML scale of 1 to 7): the first absolute size becomes
    /// the text's pixel size and every size attribute goes, as the gateway sizes the whole
    /// preview at once. Elements nested deeper than MaxStyledTextDepth are left out, the
    /// text stops at MaxStyledTextLength, every element kept is closed, and pictures are
    /// never fetched.
    static StyledText toStyledText(const QString &markup);

Q_SIGNALS:
    void sizesChanged();
    void messageChanged();
    void loadingRowChanged();
    void spinnerChanged();

protected:
    void componentComplete() override;

private:
    void makeSpinnerIfShown();

    SizeClass m_sizeClass = SizeClass::Dpi240;
    int m_styleTextSize = 0;
    qreal m_textScale = 1;
    bool m_loadingRow = false;
    QQmlComponent *m_spinner = nullptr;
    bool m_hasSpinner = false;
    QString m_message;
    StyledText m_styledMessage;
};
