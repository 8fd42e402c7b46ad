/*
 * Checks how TextScale picks a percentage from three sources: a run's own value comes first, then
 * a stored choice, then the platform's scale. The first test feeds combinations of the three
 * through the constructor. The second changes the size with choose() and follows it into the
 * signal and the settings. Both keep the settings in memory, so no app or window is needed.
 */
#include "core/platform/SettingsStore.h"
#include "core/utils/TextScale.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

/// Which text size holds: the settings' choice, else the platform's scale, and a run's own.
class TestTextScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSizeInForce_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("platformScale");
        QTest::addColumn<int>("runPercent");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing anywhere") << QVariant() << 1.0 << 0 << 100;
        QTest::newRow("the platform's large text") << QVariant() << 1.3 << 0 << 130;
        // 1.2 is 120 percent, which is 5 away from 115 and 10 away from 130, so 115 is taken.
        QTest::newRow("the platform's, to the nearest choice") << QVariant() << 1.2 << 0 << 115;
        QTest::newRow("the platform's beyond the last choice") << QVariant() << 2.0 << 0 << 150;
        QTest::newRow("the platform's below the first choice") << QVariant() << 0.85 << 0 << 100;
        QTest::newRow("the user's choice over the platform's") << QVariant(115) << 1.5 << 0 << 115;
        // A stored 200 is dropped and not brought down to 150, unlike a platform scale of 2.0; the
        // platform's 1.3 then decides.
        QTest::newRow("a stored size that is no choice") << QVariant(200) << 1.3 << 0 << 130;
        QTest::newRow("a stored text") << QVariant(u"grand"_s) << 1.0 << 0 << 100;
        QTest::newRow("a run's own over the user's") << QVariant(115) << 1.0 << 150 << 150;
    }
    void theSizeInForce()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, platformScale);
        // 0 stands for a run without a size of its own and becomes nullopt below.
        QFETCH(int, runPercent);
        QFETCH(int, percent);
        MemorySettingsStore settings;
        if (stored.isValid())
            settings.setValue(QString::fromLatin1(TextScale::SettingKey), stored);
        TextScale scale(settings, platformScale,
                        runPercent ? std::optional<int>(runPercent) : std::nullopt);
        QCOMPARE(scale.percent(), percent);
        QCOMPARE(scale.factor(), percent / 100.0);
    }

    void aChoiceIsKeptAndOnlyChoicesAreTaken()
    {
        MemorySettingsStore settings;
        TextScale scale(settings, 1.0);
        QSignalSpy changed(&scale, &TextScale::changed);
        // A refused size must leave both the percentage and the store untouched.
        QVERIFY(!scale.choose(140));
        QCOMPARE(scale.percent(), 100);
        QVERIFY(!settings.value(QString::fromLatin1(TextScale::SettingKey)).isValid());
        QVERIFY(scale.choose(130));
        QCOMPARE(scale.percent(), 130);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.value(QString::fromLatin1(TextScale::SettingKey)).toInt(), 130);
        // A second TextScale on the same store reads 130 back, although the platform's 1.5 alone
        // would give 150.
        QCOMPARE(TextScale(settings, 1.5).percent(), 130);
    }
};

QTEST_MAIN(TestTextScale)
#include "tst_textscale.moc"
