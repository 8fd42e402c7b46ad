#pragma once

#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"

#include <optional>

/// The about screen: the presentation of the application and of its maker, and their
/// links (AproposLinks). It has no mediator: it reports no page view and hears no signal.
class AproposView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AproposViewBase)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass); applied when the
    /// screen enters the stage.
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY sizeClassChanged)
    /// The inner margin of the content.
    Q_PROPERTY(int margin READ margin NOTIFY sizeClassChanged)

public:
    static constexpr BySizeClass<int> TextSize{40, 23, 12, 18, 23};
    static constexpr BySizeClass<int> Margin{25, 20, 10, 15, 20};
    static constexpr int InitialMargin = 10;

    using Screen::Screen;

    int sizeClass() const { return m_sizeClass ? int(*m_sizeClass) : -1; }
    void setSizeClass(int sizeClass)
    {
        if (m_sizeClass == SizeClass(sizeClass))
            return;
        m_sizeClass = SizeClass(sizeClass);
        Q_EMIT sizeClassChanged();
    }
    int textSize() const { return TextSize.valueOr(m_sizeClass, TextSize.dpi160); }
    int margin() const { return Margin.valueOr(m_sizeClass, InitialMargin); }

Q_SIGNALS:
    void sizeClassChanged();

private:
    std::optional<SizeClass> m_sizeClass;
};
