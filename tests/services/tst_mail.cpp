/*
 * Checks the two mail services from both ends. The argument test sends through a real gateway
 * process and compares its log; the other two use a RecordingGateway whose answers are scripted
 * before the send. Mail ties both services to one AppSignals, and a send ends in one of three
 * signals: contact sent, friend mail sent, or the shared error signal. Tests wait on the total of
 * the three, then check which one it was.
 */
#include "core/controllers/signals/Signals.h"
#include "core/services/SendMailService.h"
#include "core/services/SendMailToFriendService.h"
#include "support/FeedsFixture.h"
#include "support/GatewayProcess.h"
#include "support/RecordingGateway.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 10000;

// Only the city varies between tests. The other values are repeated in the expected log lines of
// argumentsInTheirOrder_data, so change both together.
MailToAnnonceur contact(std::optional<QString> ville)
{
    return {u"Amine"_s,
            u"amine@example.ma"_s,
            std::move(ville),
            u"0612345678"_s,
            u"Bonjour, est-elle disponible ?"_s,
            true,
            u"http://127.0.0.1/annonce/1.html"_s,
            u"Renault Clio"_s,
            u"90 000 DH"_s,
            1042};
}

MailToFriend toFriend()
{
    return {u"Renault Clio"_s,
            u"http://127.0.0.1/annonce/1.html"_s,
            u"Amine"_s,
            u"amine@example.ma"_s,
            u"Sara"_s,
            u"sara@example.ma"_s,
            false};
}

/// The mail services with their real signals, calling `gateway`.
struct Mail
{
    explicit Mail(Gateway &gateway) : gateway(gateway) {}

    // Held by reference, so the gateway must outlive this struct; the tests declare it first. The
    // services and spies below are initialised from gateway and appSignals, which therefore have
    // to stay above them.
    Gateway &gateway;
    AppSignals appSignals;
    SendMailService toAnnonceur{gateway, appSignals};
    SendMailToFriendService toFriend{gateway, appSignals};
    QSignalSpy contactSent{&appSignals.sendMailCompleteSignal, &Signal::dispatched};
    QSignalSpy friendSent{&appSignals.sendMailToFriendCompleteSignal, &Signal::dispatched};
    QSignalSpy failed{&appSignals.annoncesErrorSignal, &Signal::dispatched};

    // Counts every outcome, good or bad, so a wait for 1 also ends on the wrong signal and the
    // checks after it can tell which came.
    int answers() const { return int(contactSent.count() + friendSent.count() + failed.count()); }
};

} // namespace

/// The two "Mail" methods: what they put on the wire (through the demo gateway), and how
/// each one reads the gateway's answer.
class TestMail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void argumentsInTheirOrder_data()
    {
        QTest::addColumn<bool>("friendMail");
        QTest::addColumn<std::optional<QString>>("ville");
        QTest::addColumn<QString>("logged");
        QTest::newRow("contact with a city")
            << false << std::optional(u"Rabat"_s)
            << u"Mail.contacterAnnonceur [\"Amine\",\"amine@example.ma\",\"Rabat\",\"0612345678\",\"Bonjour, est-elle disponible ?\",true,\"http://127.0.0.1/annonce/1.html\",\"Renault Clio\",\"90 000 DH\",1042]"_s;
        // An absent city keeps its place as null, so the arguments after it do not shift.
        QTest::newRow("contact with no city: null")
            << false << std::optional<QString>()
            << u"Mail.contacterAnnonceur [\"Amine\",\"amine@example.ma\",null,\"0612345678\",\"Bonjour, est-elle disponible ?\",true,\"http://127.0.0.1/annonce/1.html\",\"Renault Clio\",\"90 000 DH\",1042]"_s;
        // The city column is not used by this row: toFriend() takes none.
        QTest::newRow("to a friend: the ad first")
            << true << std::optional<QString>()
            << u"Mail.envoyerAUnAmi [\"Renault Clio\",\"http://127.0.0.1/annonce/1.html\",\"Amine\",\"amine@example.ma\",\"Sara\",\"sara@example.ma\",false]"_s;
    }
    void argumentsInTheirOrder()
    {
        QFETCH(bool, friendMail);
        QFETCH(std::optional<QString>, ville);
        QFETCH(QString, logged);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        LoopbackGateway loopback(gateway.gatewayUrl());
        Mail mail(loopback.calls);
        if (friendMail)
            mail.toFriend.send(toFriend());
        else
            mail.toAnnonceur.send(contact(ville));
        // The failure count is checked after this wait, since before any answer it would be zero
        // anyway.
        QTRY_COMPARE_WITH_TIMEOUT(mail.answers(), 1, Timeout);
        QCOMPARE(mail.failed.count(), 0);
        QTRY_COMPARE(gateway.calls(), QStringList{logged});
    }

    void answersOfTheGateway_data()
    {
        QTest::addColumn<bool>("friendMail");
        QTest::addColumn<AmfValue>("answer");
        QTest::addColumn<bool>("sent");
        // Both mails read their answer alike: only a result that says yes is thanked for.
        const std::tuple<const char *, AmfValue, bool> answers[] = {
            {"true", AmfValue::boolean(true), true},   {"a text", AmfValue::string(u"ok"_s), true},
            {"one", AmfValue::integer(1), true},       {"false", AmfValue::boolean(false), false},
            {"zero", AmfValue::integer(0), false},     {"null", AmfValue::null(), false},
            {"absent", AmfValue::undefined(), false},  {"empty text", AmfValue::string({}), false},
            {"empty list", AmfValue::array({}), false}};
        // Crosses the 9 answers with the 2 mails, giving 18 rows with names such as "friend:
        // zero".
        for (const bool friendMail : {false, true}) {
            for (const auto &[name, answer, sent] : answers) {
                QTest::addRow("%s: %s", friendMail ? "friend" : "contact", name)
                    << friendMail << answer << sent;
            }
        }
    }
    void answersOfTheGateway()
    {
        QFETCH(bool, friendMail);
        QFETCH(AmfValue, answer);
        QFETCH(bool, sent);
        RecordingGateway gateway;
        gateway.answer(friendMail ? u"Mail.envoyerAUnAmi"_s : u"Mail.contacterAnnonceur"_s, answer);
        Mail mail(gateway);
        if (friendMail)
            mail.toFriend.send(toFriend());
        else
            mail.toAnnonceur.send(contact(u"Rabat"_s));
        QTRY_COMPARE_WITH_TIMEOUT(mail.answers(), 1, Timeout);
        // A reply that says no is reported on the error signal, just as a fault would be. For
        // "friend: zero", failed is 1 and friendSent is 0.
        QCOMPARE(mail.failed.count(), sent ? 0 : 1);
        // With the total at 1, this also rules out that the other mail's signal was the one
        // dispatched.
        QCOMPARE((friendMail ? mail.friendSent : mail.contactSent).count(), sent ? 1 : 0);
    }

    /// A form takes only its own answer from the signals that others share, whatever order
    /// the answers come in.
    void eachAnswerNamesItsCall_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("in call order") << QList<int>{0, 1, 2};
        QTest::newRow("last call first") << QList<int>{2, 1, 0};
    }
    void eachAnswerNamesItsCall()
    {
        // Indexes of the held calls in the order they are sent below: 0 and 1 are the contact
        // mails, 2 is the friend mail.
        QFETCH(QList<int>, order);
        RecordingGateway gateway;
        // One answer for each of the two contact mails; the friend mail gets a fault.
        gateway.answer(u"Mail.contacterAnnonceur"_s, AmfValue::boolean(true));
        gateway.answer(u"Mail.contacterAnnonceur"_s, AmfValue::boolean(true));
        gateway.fault(u"Mail.envoyerAUnAmi"_s);
        Mail mail(gateway);
        QList<int> completed;
        QList<int> failedCalls;
        // answeringCall() has to be read inside the listener: it names a call only while that
        // call's answer is being dispatched, and is 0 again afterwards, as the last check shows.
        mail.appSignals.sendMailCompleteSignal.listen(
            &gateway, [&] { completed.append(mail.toAnnonceur.answeringCall()); });
        // Each error adds two entries, the friend service's call and then the contact service's,
        // so a failure of one must leave the other at 0.
        mail.appSignals.annoncesErrorSignal.listen(&gateway, [&] {
            failedCalls.append(mail.toFriend.answeringCall());
            failedCalls.append(mail.toAnnonceur.answeringCall());
        });
        // Must come before the sends, so that no answer arrives until release() lets it out in the
        // row's order.
        gateway.hold();
        const int first = mail.toAnnonceur.send(contact(u"Rabat"_s));
        const int second = mail.toAnnonceur.send(contact({}));
        const int friendCall = mail.toFriend.send(toFriend());
        // 0 stands for no call being answered, so a real call may not use it.
        QVERIFY(first != 0 && second != 0 && first != second);
        // A feed's failure names no mail.
        mail.appSignals.annoncesErrorSignal.dispatch();
        QCOMPARE(failedCalls, (QList<int>{0, 0}));

        for (const int call : order)
            gateway.release(call);
        // Three released answers plus the error dispatched by hand above, which the failed spy
        // counted too.
        QTRY_COMPARE(mail.answers(), 4);
        const QList<int> sent{first, second};
        // Released as 2, 1, 0, the friend mail fails first, then the second contact completes
        // before the first, giving {second, first}.
        QCOMPARE(completed, (order.first() == 0 ? sent : QList<int>{second, first}));
        // The same in both rows: two zeros from the feed's error, then the friend call beside a 0
        // from the contact service.
        QCOMPARE(failedCalls, (QList<int>{0, 0, friendCall, 0}));
        QCOMPARE(mail.toAnnonceur.answeringCall(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
