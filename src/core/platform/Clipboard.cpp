/*
 * Needs a live QGuiApplication, whose clipboard takes over the text.
 */
#include "core/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
