#pragma once

#include <QString>

/// The platform's clipboard, which the user pastes from in any other app.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

/// The application's clipboard (QGuiApplication::clipboard()).
class QtClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override;
};
