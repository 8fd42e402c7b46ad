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
/// A box that offers "all" lists its prompt first: picking it clears the choice.
class MobileComboBox : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MobileComboBoxBase)
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)
    /// Whether the list starts with the prompt, the entry that clears the choice.
    Q_PROPERTY(bool offersAll READ offersAll WRITE setOffersAll NOTIFY rowsChanged)
    /// What the open list shows: the prompt first where the box offers "all", then the labels.
    Q_PROPERTY(QStringList rows READ rows NOTIFY rowsChanged)
    /// The row of the chosen entry in `rows`, -1 while nothing is chosen and no row clears it.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedIndexChanged)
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
    bool offersAll() const { return m_offersAll; }
    void setOffersAll(bool offersAll);
    QStringList rows() const;
    int selectedRow() const;

    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    QString displayText() const;
    bool isListOpen() const { return m_listOpen; }

    /// Opens its lists as overlays of `navigator` owned by `owner`, the screen's mediator:
    /// once the owner has gone, an open list closes and the box holds nothing more.
    void openListsOn(NavigatorManager &navigator, QObject *owner);

    /// A tap on the box: the list opens.
    Q_INVOKABLE void tap();
    /// The row `row` of `rows` was picked in the open list.
    Q_INVOKABLE void pick(int row);
    /// The list was dismissed without a pick (a tap beside it).
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void tapped();
    /// A row was picked: the label at `index`, or -1 for the row that clears the choice.
    void itemPicked(int index);
    /// The list closed without a pick.
    void closed();

    void labelsChanged();
    void rowsChanged();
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
    bool m_offersAll = false;
    bool m_listOpen = false;
    QPointer<NavigatorManager> m_navigator;
    QPointer<QObject> m_owner;
    QPointer<Overlay> m_overlay;
};
