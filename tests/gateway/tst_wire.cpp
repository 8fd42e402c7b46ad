// The demo gateway on the wire: it takes the requests captured from a real client and answers
// in the shape a standard PHP gateway gave in the captures (envelope, aliases, field order,
// wire types of the message fields), ids and timestamps aside.

#include "gateway/GatewayClient.h"
#include "support/AmfTestHelpers.h"
#include "support/GatewayProcess.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The structure of a value without its contents: aliases, member names in order, the first
/// element of lists, and the wire type of scalars (any scalar when `exactScalars` is off).
QString shape(const AmfValue &value, bool exactScalars)
{
    if (value.isObject()) {
        QString text = value.className() + u'{';
        for (const AmfMember &member : value.members())
            text += member.name + u':' + shape(member.value, exactScalars) + u',';
        return text + u'}';
    }
    if (value.isArray()) {
        return value.elements().isEmpty()
                   ? u"[]"_s
                   : u'[' + shape(value.elements().constFirst(), exactScalars) + u']';
    }
    if (!exactScalars && !value.isNullish())
        return u"scalar"_s;
    return AmfValue::typeName(value.type());
}

/// The packet around the one message and the message without its body, with exact types.
QString envelope(const AmfPacket &packet)
{
    QString text =
        u"v%1 h%2 m%3"_s.arg(packet.version).arg(packet.headers.size()).arg(packet.messages.size());
    for (const AmfPacket::Message &m : packet.messages) {
        text += u' ' + m.target + u" '"_s + m.response + u"' "_s +
                QString::number(int(m.encoding)) + u' ' + m.value.className() + u'{';
        for (const AmfMember &member : m.value.members()) {
            text += member.name + u':';
            if (member.name != u"body"_s)
                text += AmfValue::typeName(member.value.type());
            text += u',';
        }
        text += u'}';
    }
    return text;
}

} // namespace

class WireTest : public QObject
{
    Q_OBJECT

private:
    GatewayProcess m_gateway;

    std::optional<AmfPacket> post(const QByteArray &body)
    {
        const HttpResult http = httpRequest(m_gateway.gatewayUrl(), &body);
        if (http.status != 200 || http.contentType != "application/x-amf")
            return std::nullopt;
        return AmfPacket::decode(http.body);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }

    void answersLikeTheCaptures_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("captured");
        QTest::addColumn<QString>("call");
        QTest::newRow("first page")
            << amfVector(u"req_getNewAnnonces.amf"_s) << u"resp_getNewAnnonces"_s
            << u"Nouvelles.getNewAnnonces [14]"_s;
        // 1001 is the oldest ad of the catalogue, as it was of the captured gateway.
        QTest::newRow("end of the list")
            << amfVector(u"req_getNewAnnonces_end.amf"_s) << u"resp_getNewAnnonces_end"_s
            << u"Nouvelles.getNewAnnonces [14,1001]"_s;
        QTest::newRow("brands with models")
            << callBody(u"Search"_s, u"getAllMarques"_s, {}) << u"resp_search_getAllMarques"_s
            << u"Search.getAllMarques []"_s;
        QList<AmfValue> contact;
        for (int i = 0; i < 9; ++i)
            contact.append(AmfValue::string(u"texte"_s));
        contact.append(AmfValue::integer(1100));
        QTest::newRow("mail sent") << callBody(u"Mail"_s, u"contacterAnnonceur"_s, contact)
                                   << u"resp_contacterAnnonceur_true"_s
                                   << u"Mail.contacterAnnonceur [\"texte\",\"texte\",\"texte\","
                                      "\"texte\",\"texte\",\"texte\",\"texte\",\"texte\","
                                      "\"texte\",1100]"_s;
        QTest::newRow("fault") << callBody(u"Top"_s, u"getTopAnnonces"_s, {}) << u"resp_fault"_s
                               << u"Top.getTopAnnonces []"_s;
    }

    void answersLikeTheCaptures()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, captured);
        QFETCH(QString, call);
        QVERIFY(!request.isEmpty());
        const auto expected = AmfPacket::decode(amfVector(captured + u".amf"_s));
        QVERIFY(expected);
        const qsizetype callsBefore = m_gateway.calls().size();

        const auto reply = post(request);
        QVERIFY(reply);
        QCOMPARE(envelope(*reply), envelope(*expected));
        const AmfValue &ours = reply->messages.constFirst().value;
        const AmfValue &theirs = expected->messages.constFirst().value;
        const auto sent = Flex::decodeRequest(request);
        QVERIFY(sent);
        QCOMPARE(ours.value(u"correlationId").toString(), sent->constFirst().request.messageId);
        QCOMPARE(shape(ours.value(u"body"), false), shape(theirs.value(u"body"), false));
        QCOMPARE(ours.value(u"body").elements().size() == 0,
                 theirs.value(u"body").elements().size() == 0);

        QVERIFY(m_gateway.waitForCalls(int(callsBefore) + 1));
        QCOMPARE(m_gateway.calls().at(callsBefore), call);
    }

    void ping()
    {
        // A CommandMessage ping (operation 5), as Flex clients send before their first call.
        const AmfValue command = AmfValue::typedObject(
            u"flex.messaging.messages.CommandMessage"_s,
            {{u"operation"_s, AmfValue::integer(5)},
             {u"correlationId"_s, AmfValue::string({})},
             {u"messageId"_s, AmfValue::string(u"0F0E0D0C-0B0A-4908-8706-050403020100"_s)},
             {u"headers"_s, AmfValue::anonymousObject({{u"DSId"_s, AmfValue::string(u"nil"_s)}})},
             {u"body"_s, AmfValue::anonymousObject({})}});
        AmfPacket packet;
        packet.messages.append(
            {u"null"_s, u"/1"_s, AmfValue::array({command}), AmfPacket::Encoding::Amf3Arguments});
        const qsizetype callsBefore = m_gateway.calls().size();

        const auto reply = post(packet.encode());
        QVERIFY(reply);
        const auto expected = AmfPacket::decode(amfVector(u"resp_ping.amf"_s));
        QCOMPARE(envelope(*reply), envelope(*expected));
        const AmfValue &ack = reply->messages.constFirst().value;
        QVERIFY(ack.value(u"body").isNull());
        QCOMPARE(ack.value(u"correlationId").toString(), u"0F0E0D0C-0B0A-4908-8706-050403020100"_s);
        // A ping is no call of the app's services.
        QTest::qWait(100);
        QCOMPARE(m_gateway.calls().size(), callsBefore);
    }

    void undecodableRequest()
    {
        const QByteArray body = "not an AMF packet";
        QCOMPARE(httpRequest(m_gateway.gatewayUrl(), &body).status, 400);
    }
};

QTEST_GUILESS_MAIN(WireTest)
#include "tst_wire.moc"
