#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class NavigatorManager;
class Overlay;

/// A choice box that opens its list of choices over the screen, in rows a finger can hit,
/// and shows the chosen entry (or its prompt). While the list is open it is an overlay of the
/// navigator: a back request closes the list instead of leaving the screen.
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

    /// Opens its lists as overlays of `navigator` owned by `owner`, the screen's mediator:
    /// once the owner has gone, an open list closes and the box holds nothing more.
    void openListsOn(NavigatorManager &navigator, QObject *owner);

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

    QStringList m_labels;
    int m_selectedIndex = -1;
    QString m_prompt;
    bool m_listOpen = false;
    QPointer<NavigatorManager> m_navigator;
    QPointer<QObject> m_owner;
    QPointer<Overlay> m_overlay;
};
