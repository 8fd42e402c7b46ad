#pragma once

#include "utils/SizeClass.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The sizes of a list row with an icon, a label, a message and a decorator at its end;
/// ListIconItemRenderer.qml draws the row on this base. The loading row (isLoadingRow) shows
/// a spinner in place of its decorator.
class ListIconItemRenderer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ListIconItemRendererBase)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizesChanged)
    /// The label size the app's style gives, taken where the size class sets none.
    Q_PROPERTY(int styleTextSize READ styleTextSize WRITE setStyleTextSize NOTIFY sizesChanged)
    Q_PROPERTY(int labelTextSize READ labelTextSize NOTIFY sizesChanged)
    /// The spinner's side; 0 where it keeps its own size.
    Q_PROPERTY(int spinnerSize READ spinnerSize NOTIFY sizesChanged)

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
    int labelTextSize() const;
    int spinnerSize() const { return SpinnerSize[m_sizeClass]; }

Q_SIGNALS:
    void sizesChanged();

private:
    SizeClass m_sizeClass = SizeClass::Dpi240;
    int m_styleTextSize = 0;
};
