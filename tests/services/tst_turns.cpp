#include "services/LaterTurns.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

/// Work posted to later turns: one piece per turn in the order posted, whichever LaterTurns
/// of the thread posted it, with the events that came meanwhile let through between two
/// pieces; the work of a LaterTurns that has gone is dropped.
class TestTurns : public QObject
{
    Q_OBJECT

private slots:
    void onePiecePerTurnInOrder_data()
    {
        QTest::addColumn<bool>("secondGoes");
        QTest::newRow("both stay") << false;
        QTest::newRow("the second goes before its turn") << true;
    }
    void onePiecePerTurnInOrder()
    {
        QFETCH(bool, secondGoes);
        QObject receiver;
        QStringList ran;
        LaterTurns first;
        std::optional<LaterTurns> second(std::in_place);
        first.post([&] {
            ran.append(u"a"_s);
            // An event that comes while a piece runs goes before the next piece.
            QMetaObject::invokeMethod(
                &receiver, [&] { ran.append(u"event"_s); }, Qt::QueuedConnection);
        });
        second->post([&] { ran.append(u"b"_s); });
        first.post([&] { ran.append(u"c"_s); });
        QCOMPARE(ran, QStringList());
        if (secondGoes)
            second.reset();
        const QStringList expected = secondGoes ? QStringList{u"a"_s, u"event"_s, u"c"_s}
                                                : QStringList{u"a"_s, u"event"_s, u"b"_s, u"c"_s};
        QTRY_COMPARE(ran, expected);
        QTest::qWait(20);
        QCOMPARE(ran, expected);
    }
};

QTEST_GUILESS_MAIN(TestTurns)
#include "tst_turns.moc"
