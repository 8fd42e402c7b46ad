#include "core/services/LaterTurns.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

/// Work posted to later turns: one piece per turn in the order posted, whichever LaterTurns
/// of the queue posted it, with the events that came meanwhile let through between two
/// pieces; the work of a LaterTurns that has gone is dropped, and all of it when the queue
/// goes.
class TestTurns : public QObject
{
    Q_OBJECT

private slots:
    void onePiecePerTurnInOrder_data()
    {
        QTest::addColumn<QString>("goes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both stay") << QString() << QStringList{u"a"_s, u"event"_s, u"b"_s, u"c"_s};
        QTest::newRow("the second goes before its turn")
            << u"second"_s << QStringList{u"a"_s, u"event"_s, u"c"_s};
        QTest::newRow("the queue goes before any turn") << u"queue"_s << QStringList();
    }
    void onePiecePerTurnInOrder()
    {
        QFETCH(QString, goes);
        QFETCH(QStringList, expected);
        QObject receiver;
        QStringList ran;
        std::optional<TurnQueue> queue(std::in_place);
        LaterTurns first(*queue);
        std::optional<LaterTurns> second(std::in_place, *queue);
        first.post([&] {
            ran.append(u"a"_s);
            // An event that comes while a piece runs goes before the next piece.
            QMetaObject::invokeMethod(
                &receiver, [&] { ran.append(u"event"_s); }, Qt::QueuedConnection);
        });
        second->post([&] { ran.append(u"b"_s); });
        first.post([&] { ran.append(u"c"_s); });
        QCOMPARE(ran, QStringList());
        if (goes == u"second"_s)
            second.reset();
        if (goes == u"queue"_s)
            queue.reset();
        QTRY_COMPARE(ran, expected);
        QTest::qWait(20);
        QCOMPARE(ran, expected);
    }
};

QTEST_GUILESS_MAIN(TestTurns)
#include "tst_turns.moc"
