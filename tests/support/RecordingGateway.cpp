/*
 * Both kinds of call meet in record(), which numbers the call, takes the next scripted answer for
 * its method and keeps that with the handlers in m_pending. The number then goes either straight
 * to deliverLater() or, while holding, into m_held until a release passes it on. deliverLater()
 * runs one handler from a zero timer, so a caller is never answered before its own call has
 * returned.
 */
#include "support/RecordingGateway.h"

#include "wire/amf/AmfJson.h"
#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/AnnoncePageReader.h"
#include "wire/remoting/VoMapping.h"

#include <QTimer>

using namespace Qt::StringLiterals;

QString RecordingGateway::Call::text() const
{
    return service + u'.' + method + u' ' +
           QString::fromUtf8(Amf::toJson(AmfValue::array(arguments), false));
}

void RecordingGateway::answer(const QString &serviceMethod, const AmfValue &result)
{
    m_script[serviceMethod].enqueue(result);
}

void RecordingGateway::fault(const QString &serviceMethod)
{
    // An empty optional stands for a fault in the queue. It is delivered like the fault of an
    // unscripted call but is not listed in unscripted().
    m_script[serviceMethod].enqueue(std::nullopt);
}

void RecordingGateway::answerPages(const QString &serviceMethod, const QList<int> &counts,
                                   int first)
{
    // Counts of 16 and 3 from id 1 script ids 1 to 16, then 17 to 19.
    for (const int count : counts) {
        answer(serviceMethod, annonces(first, count));
        first += count;
    }
}

void RecordingGateway::call(const QString &service, const QString &method,
                            const QList<AmfValue> &arguments, ResultHandler onResult,
                            FaultHandler onFault)
{
    // The handler left empty tells deliverLater() which kind of call this was.
    record(service, method, arguments, {{}, std::move(onResult), {}, std::move(onFault)});
}

void RecordingGateway::callForAnnonces(const QString &service, const QString &method,
                                       const QList<AmfValue> &arguments, PageHandler onPage,
                                       FaultHandler onFault)
{
    record(service, method, arguments, {{}, {}, std::move(onPage), std::move(onFault)});
}

void RecordingGateway::record(const QString &service, const QString &method,
                              const QList<AmfValue> &arguments, Pending pending)
{
    // Calls are never removed from m_calls, so the position stays unique and is the number
    // release() takes.
    const int index = int(m_calls.size());
    m_calls.append({service, method, arguments});
    QQueue<std::optional<AmfValue>> &script = m_script[service + u'.' + method];
    if (script.isEmpty())
        m_unscripted.append(m_calls.last().text());
    else
        pending.result = script.dequeue();
    m_pending.insert(index, std::move(pending));
    if (m_holding)
        m_held.append(index);
    else
        deliverLater(index);
}

void RecordingGateway::release(int index)
{
    // A number that is not held, or was released before, is ignored, so no answer is delivered
    // twice.
    if (m_held.removeOne(index))
        deliverLater(index);
}

void RecordingGateway::releaseAll()
{
    m_holding = false;
    for (const int index : std::exchange(m_held, {}))
        deliverLater(index);
}

QStringList RecordingGateway::callTexts() const
{
    QStringList texts;
    for (const Call &call : m_calls)
        texts.append(call.text());
    return texts;
}

AmfValue RecordingGateway::annonces(int first, int count)
{
    QList<AmfValue> page;
    for (int id = first; id < first + count; ++id) {
        Annonce annonce;
        annonce.id = id;
        annonce.title = u"Annonce %1"_s.arg(id);
        annonce.prix = u"%1 000 DH"_s.arg(id);
        page.append(VoMapping::toAmf(annonce));
    }
    return AmfValue::array(std::move(page));
}

void RecordingGateway::deliverLater(int index)
{
    // With this object as the timer's context, an answer still due is dropped when the gateway is
    // destroyed.
    QTimer::singleShot(0, this, [this, index] {
        // The entry leaves m_pending before its handler runs, so the handler can make further
        // calls that insert into the hash.
        const Pending pending = m_pending.take(index);
        if (!pending.result) {
            pending.onFault();
        } else if (pending.onResult) {
            pending.onResult(*pending.result);
        } else {
            // The reply is encoded and decoded with the same address, so that the reader looks for
            // the reply just written.
            const QString uri = u"/1"_s;
            const std::optional<VoMapping::PageReply> reply = AnnoncePageReader::decode(
                Flex::encodeResult({uri, {}, {}, {}, 0}, *pending.result), uri);
            if (reply)
                pending.onPage(reply->page);
            else
                pending.onFault(); // as the real gateway reports an undecodable reply
        }
    });
}
