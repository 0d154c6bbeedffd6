// The eight slots of the multi-clipboard.

#include "logic/records/ClipboardSlots.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestClipboardSlots : public QObject
{
    Q_OBJECT

private slots:
    // Each row copies texts in order and expects the captions of slots 5 to 12, newest first, and
    // the paste-all text, oldest first.
    void copies_data()
    {
        // The caption of a slot holding nothing. A copied empty text shows as "" instead.
        const QString e = ClipboardSlots::Empty;
        QTest::addColumn<QStringList>("copies");
        // Slots 5 to 12.
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("pasteAll");

        QTest::newRow("nothing copied") << QStringList{} << QStringList(8, e) << u""_s;
        QTest::newRow("three copies")
            << QStringList{u"甲"_s, u"乙"_s, u"丙"_s}
            << QStringList{u"丙"_s, u"乙"_s, u"甲"_s, e, e, e, e, e} << u"甲乙丙"_s;
        // Only eight copies are kept: the ninth pushes out the first, both in the slots and in the
        // paste-all text.
        QTest::newRow("nine copies lose the first")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}
            << QStringList{u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s}
            << u"23456789"_s;
        // An empty copy takes a slot of its own but adds nothing to the paste-all text.
        QTest::newRow("copy of an empty text")
            << QStringList{u"甲"_s, u""_s} << QStringList{u""_s, u"甲"_s, e, e, e, e, e, e}
            << u"甲"_s;
        // CRLF in a copy is kept as it is, both in the caption and when pasting all.
        QTest::newRow("line breaks kept")
            << QStringList{u"a\r\nb"_s, u"c"_s}
            << QStringList{u"c"_s, u"a\r\nb"_s, e, e, e, e, e, e} << u"a\r\nbc"_s;
    }

    void copies()
    {
        QFETCH(QStringList, copies);
        QFETCH(QStringList, captions);

        ClipboardSlots clipboard;
        for (const QString &text : copies)
            clipboard.copied(text);
        QStringList shown;
        for (int k = ClipboardSlots::FirstSlot; k <= ClipboardSlots::LastSlot; ++k)
            shown << clipboard.slot(k);
        QCOMPARE(shown, captions);
        QTEST(clipboard.pasteAllText(), "pasteAll");
    }

    void pasteTextOfASlot()
    {
        ClipboardSlots clipboard;
        // Slot 5 is nullopt before any copy. After copying "", it gives an empty string, which is
        // not the same as nullopt.
        QCOMPARE(clipboard.pasteText(5), std::nullopt);
        clipboard.copied(u"乙"_s);
        clipboard.copied(u""_s);
        QCOMPARE(clipboard.pasteText(5), std::optional(u""_s));
        QCOMPARE(clipboard.pasteText(6), std::optional(u"乙"_s));
        // Slots past the number of copies give nullopt, up to slot 12, the last.
        QCOMPARE(clipboard.pasteText(7), std::nullopt);
        QCOMPARE(clipboard.pasteText(12), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestClipboardSlots)
#include "tst_clipboardslots.moc"
