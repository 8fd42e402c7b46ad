#pragma once

#include "device/BackKey.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// A choice box that opens its list of choices over the screen, in rows a finger can hit,
/// and shows the chosen entry (or its prompt). While the list is open the hardware back key
/// closes the list instead of doing what it would do: the box stops the key's default action,
/// stops listening to the key and says that the list closed.
///
/// It knows its choices by their labels only; its owner maps the chosen position to a record.
class MobileComboBox : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MobileComboBoxBase)
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)
    /// -1 while nothing is chosen.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    /// Shown while nothing is chosen.
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    /// The chosen label, or the prompt.
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(bool listOpen READ isListOpen NOTIFY listOpenChanged)

public:
    explicit MobileComboBox(QQuickItem *parent = nullptr);

    QStringList labels() const { return m_labels; }
    int selectedIndex() const { return m_selectedIndex; }
    /// New choices, with the one at `selectedIndex` chosen (-1: none).
    void setLabels(const QStringList &labels, int selectedIndex = -1);

    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    QString displayText() const;
    bool isListOpen() const { return m_listOpen; }

    /// The key that closes the open list.
    void setBackKey(BackKey *backKey) { m_backKey = backKey; }

    /// A tap on the box: the list opens.
    Q_INVOKABLE void tap();
    /// The choice at `index` was picked in the open list.
    Q_INVOKABLE void pick(int index);
    /// The list was dismissed without a pick (a tap beside it).
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void tapped();
    void itemPicked(int index);
    /// The list closed without a pick.
    void closed();

    void labelsChanged();
    void selectedIndexChanged();
    void promptChanged();
    void displayTextChanged();
    void listOpenChanged();

private:
    void setSelectedIndex(int index);
    void closeList();
    void backPressed();

    QStringList m_labels;
    int m_selectedIndex = -1;
    QString m_prompt;
    bool m_listOpen = false;
    QPointer<BackKey> m_backKey;
    QMetaObject::Connection m_backListener;
};
