#pragma once

#include "core/services/Gateway.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QStringList>

#include <optional>

/// A double of the gateway for service, store and mediator tests. It records every call
/// with its arguments and answers from a script, always on a later turn of the event loop
/// like the real one, never inside call(). A call nobody scripted is answered with a fault
/// and listed in unscripted().
///
///     RecordingGateway gateway;
///     gateway.answer(u"Top.getTopAnnonces"_s, RecordingGateway::annonces(1, 25));
///     ... the service calls ...
///     QTRY_COMPARE(gateway.callTexts(), QStringList{u"Top.getTopAnnonces [16]"_s});
///
/// While holding, answers wait until the test releases them, in any order: late answers,
/// overlapping loads and answers after a screen has gone are then the test's choice.
class RecordingGateway final : public QObject, public Gateway
{
public:
    struct Call
    {
        QString service;
        QString method;
        QList<AmfValue> arguments;
        /// "Service.method [arguments as JSON]", as the demo gateway logs a call.
        QString text() const;
    };

    /// Scripts the answer of the next call of `serviceMethod` ("Service.method"); answers of
    /// one method are used in the order they were scripted.
    void answer(const QString &serviceMethod, const AmfValue &result);
    void fault(const QString &serviceMethod);
    /// Scripts pages of ads of `counts` ads each (0: an empty page), the ids following on
    /// from one page to the next from `first`.
    void answerPages(const QString &serviceMethod, const QList<int> &counts, int first = 1);

    /// Held answers wait for release(); calls made before holding are answered as usual.
    void hold() { m_holding = true; }
    /// Sends the answer of call number `index` (in call order) on the next turn.
    void release(int index);
    /// Sends every held answer, in call order, and stops holding.
    void releaseAll();
    /// Calls whose answers wait for release().
    int held() const { return int(m_held.size()); }

    void call(const QString &service, const QString &method, const QList<AmfValue> &arguments,
              ResultHandler onResult, FaultHandler onFault) override;
    /// Answers as the real gateway does: the scripted result goes through the bytes of a
    /// reply and is read from them as a page.
    void callForAnnonces(const QString &service, const QString &method,
                         const QList<AmfValue> &arguments, PageHandler onPage,
                         FaultHandler onFault) override;

    const QList<Call> &calls() const { return m_calls; }
    QStringList callTexts() const;
    /// The calls that found no scripted answer, as texts.
    const QStringList &unscripted() const { return m_unscripted; }

    /// A page of `count` ads with the ids first, first + 1, ..., as vo.Annonce records.
    static AmfValue annonces(int first, int count);

private:
    struct Pending
    {
        std::optional<AmfValue> result; // none: a fault
        ResultHandler onResult;         // one of these two
        PageHandler onPage;
        FaultHandler onFault;
    };

    void record(const QString &service, const QString &method, const QList<AmfValue> &arguments,
                Pending pending);
    void deliverLater(int index);

    QHash<QString, QQueue<std::optional<AmfValue>>> m_script;
    QList<Call> m_calls;
    QStringList m_unscripted;
    QHash<int, Pending> m_pending;
    QList<int> m_held;
    bool m_holding = false;
};
