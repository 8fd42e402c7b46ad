/*
 * Exercises the two mail forms at two levels. Tables of literal input go straight to the static
 * checks of the mediators, with no view involved. The remaining form tests build a FormsRig, queue
 * the gateway's answer, show and fill a form, send it, and then wait for a dialog or for the form
 * to be enabled again. The rig's recorded toasts, dialogs, gateway calls and screen stack are what
 * they compare. The answer has to be queued before sending, and each test builds its own rig, so
 * no state passes from one test to the next.
 */
#include "forms/FormsFixture.h"

#include "ui/views/components/Messages.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be named in the program, otherwise the linker may drop it
// and its types cannot be found. The macro belongs at global scope, outside the namespace below.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

using namespace Qt::StringLiterals;

namespace {

// In milliseconds. It is an upper bound for the waiting macros and for QSignalSpy::wait(), which
// return as soon as their condition holds, so a large value costs time only on failure.
constexpr int Timeout = 10000;
// Both names serve as keys for queuing an answer or a fault, and they also open the recorded call
// texts that the tests compare.
const QString Contact = u"Mail.contacterAnnonceur"_s;
const QString SendToFriend = u"Mail.envoyerAUnAmi"_s;

struct ContactFields
{
    QString fullname;
    QString email;
    QString tel;
    QString message;
};

// Leaves the city and the subscription flag alone. A call sent after this alone therefore carries
// null as its third value.
void fill(SendMailView &view, const ContactFields &fields)
{
    view.setFullname(fields.fullname);
    view.setEmail(fields.email);
    view.setTel(fields.tel);
    view.setMessage(fields.message);
}

// Leaves the form valid. A test that wants a refusal overwrites one value afterwards, so that only
// this value can be the cause. The literals come back in the expected call text of the "friend"
// row below.
void fillFriend(SendMailToFriendView &view)
{
    view.setFullname(u"Amine"_s);
    view.setEmail(u"amine@example.ma"_s);
    view.setFriendFullname(u"Sara"_s);
    view.setFriendEmail(u"sara@example.ma"_s);
}

// These values are repeated literally in the expected "contact" call text, so the two have to
// change together.
const ContactFields Valid{u"Amine"_s, u"amine@example.ma"_s, u"0612345678"_s, u"Bonjour"_s};

} // namespace

/// The contact and send-to-a-friend forms with their mediators, no window: the checks, the
/// sending with its toasts and dialogs, and what the form does with the answer.
class TestMailForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressPattern_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << u"amine@example.ma"_s << true;
        QTest::newRow("dots, digits, hyphens") << u"a.b-c_9@mail-1.example.co.ma"_s << true;
        QTest::newRow("capitals inside") << u"aMINE@Example.com"_s << true;
        // The shortest address accepted here: two characters before the at sign, two between it
        // and the dot, two after the dot. The rows "a@", "@e.ma" and ".m" each take one of these
        // parts down to one character and are refused.
        QTest::newRow("two-letter local part") << u"ab@cd.fr"_s << true;
        QTest::newRow("capital first letter") << u"Amine@example.ma"_s << false;
        QTest::newRow("one-character local part") << u"a@example.ma"_s << false;
        QTest::newRow("ends in capitals") << u"amine@example.MA"_s << false;
        QTest::newRow("digit first") << u"1amine@example.ma"_s << false;
        QTest::newRow("no at sign") << u"amine.example.ma"_s << false;
        QTest::newRow("no dot after the at sign") << u"amine@examplema"_s << false;
        QTest::newRow("one-letter ending") << u"amine@example.m"_s << false;
        QTest::newRow("one character after the at sign") << u"amine@e.ma"_s << false;
        QTest::newRow("blank inside") << u"am ine@example.ma"_s << false;
        QTest::newRow("trailing blank") << u"amine@example.ma "_s << false;
        // The first line alone would be a valid address. The row makes sure that the whole string
        // has to match, not just the text up to a line break.
        QTest::newRow("a second address after it") << u"amine@example.ma\nb@x.ma"_s << false;
        QTest::newRow("accented letter") << u"amine@exémple.ma"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void addressPattern()
    {
        QFETCH(QString, address);
        // QTEST compares the result with the column of the given name, which is why "accepted" is
        // not fetched here.
        QTEST(MailFormMediator::isEmailAddress(address), "accepted");
    }

    // An empty "shown" means that the form may be sent. Any other value is the one message the
    // user gets, even when several fields are wrong.
    void contactChecks_data()
    {
        QTest::addColumn<QString>("fullname");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString ok = u"amine@example.ma"_s;
        QTest::newRow("all valid")
            << u"Amine"_s << ok << u"0612345678"_s << u"Bonjour"_s << QString();
        QTest::newRow("name of 3 passes") << u"Ali"_s << ok << QString() << u"Bon"_s << QString();
        QTest::newRow("name of 2")
            << u"Al"_s << ok << QString() << u"Bonjour"_s << Messages::NOM_REQUIS;
        QTest::newRow("name of 3 blanks is 3 characters")
            << u"   "_s << ok << QString() << u"Bonjour"_s << QString();
        // The name and the address are both unacceptable here, so the row fixes that the name is
        // reported before the address.
        QTest::newRow("every field empty: the name only")
            << QString() << QString() << QString() << QString() << Messages::NOM_REQUIS;
        QTest::newRow("capital first letter") << u"Amine"_s << u"Amine@example.ma"_s << QString()
                                              << u"Bonjour"_s << Messages::EMAIL_REQUIS;
        // The telephone is optional: empty passes, while one that has been started has to be long
        // enough, as the next two rows show.
        QTest::newRow("no telephone passes")
            << u"Amine"_s << ok << QString() << u"Bonjour"_s << QString();
        // Two fields fail at once, a telephone of 9 characters and a message of 2. The expected
        // text fixes that the telephone is reported first.
        QTest::newRow("telephone of 9, before a short message")
            << u"Amine"_s << ok << u"061234567"_s << u"Bo"_s << Messages::TELEPHONE_REQUIS;
        // Length counts, not digits: this text has 11 characters and no digit and passes, while
        // the 9 digits above do not.
        QTest::newRow("telephone of 10 of anything")
            << u"Amine"_s << ok << u"appelez-moi"_s << u"Bonjour"_s << QString();
        QTest::newRow("message of 2")
            << u"Amine"_s << ok << QString() << u"Bo"_s << Messages::MESSAGE_REQUIS;
    }
    void contactChecks()
    {
        QFETCH(QString, fullname);
        QFETCH(QString, email);
        QFETCH(QString, tel);
        QFETCH(QString, message);
        QTEST(SendMailViewMediator::check(fullname, email, tel, message), "shown");
    }

    // The arguments go in pairs, first the sender's name and address, then the friend's. Each pair
    // has its own two messages, so a row also shows which person was found wrong.
    void friendChecks_data()
    {
        QTest::addColumn<QString>("fullname");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("friendFullname");
        QTest::addColumn<QString>("friendEmail");
        QTest::addColumn<QString>("shown");
        const QString ok = u"amine@example.ma"_s;
        QTest::newRow("all valid")
            << u"Amine"_s << ok << u"Sara"_s << u"sara@example.ma"_s << QString();
        QTest::newRow("every field empty: the name only")
            << QString() << QString() << QString() << QString() << Messages::NOM_REQUIS;
        QTest::newRow("sender's e-mail") << u"Amine"_s << u"amine"_s << u"Sara"_s
                                         << u"sara@example.ma"_s << Messages::EMAIL_REQUIS;
        QTest::newRow("no friend's name")
            << u"Amine"_s << ok << QString() << u"sara@example.ma"_s << Messages::NOM_AMI_REQUIS;
        QTest::newRow("friend's e-mail in capitals")
            << u"Amine"_s << ok << u"Sara"_s << u"SARA@EXAMPLE.MA"_s << Messages::EMAIL_AMI_REQUIS;
    }
    void friendChecks()
    {
        QFETCH(QString, fullname);
        QFETCH(QString, email);
        QFETCH(QString, friendFullname);
        QFETCH(QString, friendEmail);
        QTEST(SendMailToFriendViewMediator::check(fullname, email, friendFullname, friendEmail),
              "shown");
    }

    void aRefusedFormShowsItsFirstMessageOnly()
    {
        FormsRig rig;
        SendMailToFriendView &view = rig.showFriend();
        fillFriend(view);
        // The only wrong value of an otherwise valid form. It belongs to the last of the four
        // checked arguments, so the sender's fields and the friend's name have to pass first.
        view.setFriendEmail(u"SARA@EXAMPLE.MA"_s);
        view.send();
        QCOMPARE(rig.dialogs().size(), 1);
        SkinnableAlert *alert = rig.dialogs().first();
        QCOMPARE(alert->text(), Messages::EMAIL_AMI_REQUIS);
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->buttonFlags(), SkinnableAlert::OK);
        alert->press(SkinnableAlert::OK);
        QTRY_VERIFY(rig.dialogs().isEmpty());
        // Nothing else happens: the form is as it was and nothing went out.
        QVERIFY(view.isFormEnabled());
        QVERIFY(rig.toasts().isEmpty());
        // The value is 0 when no send is under way; a test further down relies on it being
        // different from 0 while an answer is awaited.
        QCOMPARE(rig.mediator->pendingCall(), 0);
        // There is no event to wait for when nothing should happen, so a call sent by mistake gets
        // 200 ms to reach the gateway.
        QTest::qWait(200);
        QVERIFY(rig.mailCalls().isEmpty());
    }

    void aSentMessageLeadsBackToTheAd_data()
    {
        QTest::addColumn<bool>("friendMail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("call");
        // The text is compared whole, so the order and the types of the values count too: null for
        // the city that was not chosen, true for the subscription set by the test, and the ad's id
        // as a number at the end.
        QTest::newRow("contact")
            << false << Messages::TITRE_CONTACT_ANNONCEUR
            << u"Mail.contacterAnnonceur [\"Amine\",\"amine@example.ma\",null,\"0612345678\",\"Bonjour\",true,\"http://127.0.0.1/annonce/1042.html\",\"Renault Clio\",\"90 000 DH\",1042]"_s;
        // The order differs from the contact call: the ad's title and link come first, then the
        // sender, the friend and the subscription flag.
        QTest::newRow("friend")
            << true << Messages::TITRE_ENVOYER_A_UN_AMI
            << u"Mail.envoyerAUnAmi [\"Renault Clio\",\"http://127.0.0.1/annonce/1042.html\",\"Amine\",\"amine@example.ma\",\"Sara\",\"sara@example.ma\",true]"_s;
    }
    void aSentMessageLeadsBackToTheAd()
    {
        QFETCH(bool, friendMail);
        QFETCH(QString, title);
        QFETCH(QString, call);
        FormsRig rig;
        rig.gateway.answer(friendMail ? SendToFriend : Contact, AmfValue::boolean(true));
        if (friendMail)
            fillFriend(rig.showFriend());
        else
            fill(rig.showContact(), Valid);
        rig.form->setSubscribe(true);
        // From here on the test works through rig.form, the part both views share, so one body
        // serves both rows.
        rig.form->send();
        QVERIFY(!rig.form->isFormEnabled());
        // Checked without waiting: the form is disabled and the toast is up by the time send()
        // returns.
        QCOMPARE(rig.toasts(), QStringList{Messages::ENVOI_EN_COURS});
        // A second tap while the form is disabled sends nothing more.
        rig.form->send();

        QTRY_COMPARE_WITH_TIMEOUT(rig.dialogs().size(), 1, Timeout);
        SkinnableAlert *alert = rig.dialogs().first();
        QCOMPARE(alert->text(), Messages::MESSAGE_ENVOYE);
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->buttonFlags(), SkinnableAlert::OK);
        // Exactly one entry, which also proves that the second send() above never reached the
        // gateway.
        QCOMPARE(rig.mailCalls(), QStringList{call});
        // The form stays, disabled, under the dialog.
        QVERIFY(!rig.navigator.canPopView());
        QVERIFY(!rig.form->isFormEnabled());
        // Going back is refused while the dialog is up. The depth stays at 3, which is the form on
        // top of two other screens.
        rig.navigator.goBack();
        QCOMPARE(rig.stack.depth(), 3);

        // The press leads back at once. The screen below the form is the ad's details, so no wait
        // is needed before looking at the stack.
        alert->press(SkinnableAlert::OK);
        QVERIFY(rig.navigator.canPopView());
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
        QVERIFY(rig.toasts().contains(Messages::ENVOI_EN_COURS));
        QVERIFY(!rig.toasts().contains(Messages::ECHEC_ENVOI));
    }

    void aFailureKeepsWhatWasTyped_data()
    {
        // What fails on the way (a fault, a dropped connection, garbage bytes) is a fault to
        // the services; a plain refusal is an answer they read as one.
        QTest::addColumn<bool>("friendMail");
        QTest::addColumn<bool>("refused");
        QTest::newRow("contact, a fault") << false << false;
        QTest::newRow("contact, refused") << false << true;
        QTest::newRow("friend, a fault") << true << false;
        QTest::newRow("friend, refused") << true << true;
    }
    void aFailureKeepsWhatWasTyped()
    {
        QFETCH(bool, friendMail);
        QFETCH(bool, refused);
        FormsRig rig;
        // The test sends twice, so two outcomes are queued. With one, the second call would find
        // nothing scripted.
        for (int i = 0; i < 2; ++i) {
            if (refused)
                rig.gateway.answer(friendMail ? SendToFriend : Contact, AmfValue::boolean(false));
            else
                rig.gateway.fault(friendMail ? SendToFriend : Contact);
        }
        if (friendMail)
            fillFriend(rig.showFriend());
        else
            fill(rig.showContact(), Valid);
        rig.form->send();
        QVERIFY(!rig.form->isFormEnabled());
        // After a failure no dialog appears, so the form becoming enabled again is the sign that
        // the answer has been dealt with.
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isFormEnabled(), Timeout);
        QCOMPARE(rig.toasts(), (QStringList{Messages::ENVOI_EN_COURS, Messages::ECHEC_ENVOI}));
        QVERIFY(rig.dialogs().isEmpty());
        QCOMPARE(rig.form->fullname(), u"Amine"_s);
        QCOMPARE(rig.form->email(), u"amine@example.ma"_s);
        // Only the contact form was given a message. The cast is valid in this branch because
        // showContact() created the form.
        if (!friendMail)
            QCOMPARE(static_cast<SendMailView &>(*rig.form).message(), Valid.message);
        QCOMPARE(rig.stack.depth(), 3);

        // Sending again makes a new call.
        rig.form->send();
        QVERIFY(!rig.form->isFormEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(rig.mailCalls().size(), 2, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(rig.form->isFormEnabled(), Timeout);
        // Calls for which nothing was queued would be listed here, so both sends really received
        // the outcome of their row.
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void leavingWhileSendingShowsNothingAfterwards_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("sent") << false;
        QTest::newRow("failed") << true;
    }
    void leavingWhileSendingShowsNothingAfterwards()
    {
        QFETCH(bool, fails);
        FormsRig rig;
        if (fails)
            rig.gateway.fault(Contact);
        else
            rig.gateway.answer(Contact, AmfValue::boolean(true));
        fill(rig.showContact(), Valid);
        // Holding has to start before the send, otherwise the answer could arrive before the form
        // has been left.
        rig.gateway.hold();
        rig.form->send();
        QVERIFY(rig.mediator->pendingCall() != 0);
        rig.navigator.goBack();
        rig.leave();
        // The answer comes after the form was left.
        QSignalSpy answered(fails ? static_cast<Signal *>(&rig.appSignals.annoncesErrorSignal)
                                  : &rig.appSignals.sendMailCompleteSignal,
                            &Signal::dispatched);
        rig.gateway.releaseAll();
        QVERIFY(answered.wait(Timeout));
        // The outcome was still announced on the application's signal, as the spy has shown, but
        // it produced neither a dialog nor a second toast.
        QVERIFY(rig.dialogs().isEmpty());
        QCOMPARE(rig.toasts(), QStringList{Messages::ENVOI_EN_COURS});
        QVERIFY(rig.navigator.canPopView());
    }

    /// The ad feeds fail on the same signal: the form takes only its own send's answer.
    void anotherFailureIsNotTheForms()
    {
        FormsRig rig;
        rig.gateway.answer(Contact, AmfValue::boolean(true));
        fill(rig.showContact(), Valid);
        // First without a send of its own: the form has nothing to wait for and has to stay
        // silent.
        rig.appSignals.annoncesErrorSignal.dispatch();
        QVERIFY(rig.toasts().isEmpty());

        rig.form->send();
        // Now in the middle of its own send. The form stays disabled and shows no failure, and the
        // real answer still brings the usual dialog.
        rig.appSignals.annoncesErrorSignal.dispatch();
        QVERIFY(!rig.form->isFormEnabled());
        QCOMPARE(rig.toasts(), QStringList{Messages::ENVOI_EN_COURS});
        QTRY_COMPARE_WITH_TIMEOUT(rig.dialogs().size(), 1, Timeout);
        QCOMPARE(rig.dialogs().first()->text(), Messages::MESSAGE_ENVOYE);
    }

    void theCityList()
    {
        FormsRig rig;
        rig.gateway.answer(Contact, AmfValue::boolean(true));
        SendMailView &view = rig.showContact();
        // Loaded once, then the model's list serves every later form.
        QTRY_COMPARE_WITH_TIMEOUT(view.villeCB()->labels().size(), 40, Timeout);
        QCOMPARE(view.villeCB()->labels().first(), u"Casablanca"_s);
        // No city is chosen beforehand: the index is -1 and ville() is null.
        QCOMPARE(view.villeCB()->selectedIndex(), -1);
        QVERIFY(!view.ville());
        rig.leave();
        SendMailView &again = rig.showContact();
        MobileComboBox &villes = *again.villeCB();
        QCOMPARE(villes.labels().size(), 40);
        // Gives a second request for the cities time to show up, so that the count of one below
        // means something.
        QTest::qWait(100);
        QCOMPARE(rig.gateway.callTexts().filter(FormsRig::GetVilles).size(), 1);

        // Open, then chosen: back navigation is held only while the list is open.
        villes.tap();
        QVERIFY(villes.isListOpen());
        QVERIFY(!rig.navigator.canPopView());
        // Index 1 is the second label, Rabat, after Casablanca at index 0.
        villes.pick(1);
        QVERIFY(rig.navigator.canPopView());
        QCOMPARE(again.ville()->name, u"Rabat"_s);

        // Open, then the back key: the key closes the list alone and does not leave.
        villes.tap();
        const int depth = rig.stack.depth();
        // Closing without a choice keeps the earlier one: the call sent at the end still carries
        // Rabat. The press is also used up, so the platform's own back action is not run.
        rig.backKey.press();
        QVERIFY(!villes.isListOpen());
        QCOMPARE(rig.defaultBackActions, 0);
        // A screen change that started late would show in the depth after this pause.
        QTest::qWait(30);
        QCOMPARE(rig.stack.depth(), depth);
        QVERIFY(rig.navigator.canPopView());

        // The chosen city is the third value sent.
        fill(again, Valid);
        again.send();
        QTRY_COMPARE_WITH_TIMEOUT(rig.mailCalls().size(), 1, Timeout);
        QVERIFY(rig.mailCalls().first().startsWith(
            u"Mail.contacterAnnonceur [\"Amine\",\"amine@example.ma\",\"Rabat\","_s));
    }

    void withoutCitiesTheFormIsSentWithNone()
    {
        FormsRig rig(false);
        // This rig leaves the request for the cities to the test, which lets it fail.
        rig.gateway.fault(FormsRig::GetVilles);
        rig.gateway.answer(Contact, AmfValue::boolean(true));
        SendMailView &view = rig.showContact();
        // Waits until the one call so far, the request for the cities, has arrived. The mail is
        // then sent with the list still empty.
        QTRY_COMPARE_WITH_TIMEOUT(rig.gateway.calls().size(), 1, Timeout);
        fill(view, Valid);
        view.send();
        QTRY_COMPARE_WITH_TIMEOUT(rig.dialogs().size(), 1, Timeout);
        QVERIFY(view.villeCB()->labels().isEmpty());
        QCOMPARE(rig.mailCalls().size(), 1);
        QVERIFY(rig.mailCalls().first().contains(u"\"amine@example.ma\",null,"_s));
    }

    void sizesOfTheSizeClass_data()
    {
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QSize>("sendButton");
        QTest::addColumn<qreal>("textSize");
        QTest::addColumn<int>("messageHeight");
        // With -1 the test never calls setSizeClass(), so the row shows the view's initial sizes.
        // They equal those of Dpi160.
        QTest::newRow("before the table") << -1 << 10 << QSize(120, 45) << 12.5 << 100;
        QTest::newRow("width1080")
            << int(SizeClass::Width1080) << 30 << QSize(350, 112) << 35.0 << 300;
        QTest::newRow("tablet") << int(SizeClass::Tablet) << 20 << QSize(250, 80) << 23.0 << 220;
        QTest::newRow("dpi160: a real text size")
            << int(SizeClass::Dpi160) << 10 << QSize(120, 45) << 12.5 << 100;
        QTest::newRow("dpi240") << int(SizeClass::Dpi240) << 15 << QSize(200, 60) << 18.0 << 180;
        QTest::newRow("dpi320") << int(SizeClass::Dpi320) << 20 << QSize(250, 80) << 23.0 << 220;
    }
    void sizesOfTheSizeClass()
    {
        QFETCH(int, sizeClass);
        SendMailToFriendView view;
        if (sizeClass >= 0)
            view.setSizeClass(sizeClass);
        QTEST(view.padding(), "padding");
        // Width and height are packed into a QSize only so that one column can hold both.
        QTEST(QSize(view.sendButtonWidth(), view.sendButtonHeight()), "sendButton");
        QTEST(view.textSize(), "textSize");
        QTEST(view.messageHeight(), "messageHeight");
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without it the meta-object would be missing at link time.
QTEST_MAIN(TestMailForms)
#include "tst_mailforms.moc"
