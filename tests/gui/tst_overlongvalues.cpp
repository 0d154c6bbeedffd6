// A document whose short fields hold far more than a short field keeps, as
// another program may write it: it opens without freezing the window, the
// form shows the first characters, the balloon names the person and field,
// and the document file keeps the whole value until the user saves.

#include "WindowTest.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/documents/Documents.h"
#include "gui/window/MainWindow.h"
#include "logic/records/RecordSources.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestOverLongValues : public WindowTest
{
    Q_OBJECT

private slots:
    void anOverLongNameIsCutOnOpenAndSaid()
    {
        const QString document = m_session.makeDocument(u"长名.tvx"_s, u"王"_s);
        constexpr int Length = 2'000'000;
        QVERIFY(TestDocuments::RawFile(document).exec(
            u"UPDATE \"主表\" SET \"姓名\" = replace(hex(zeroblob(%1)), '00', '长'), "
            u"\"民族\" = '汉族'"_s.arg(Length)));
        const QByteArray before = TestDocuments::fileHash(document);

        MainWindow &w = m_session.started(document);
        QCOMPARE(w.documents()->path(), document);
        FieldEditor *name = w.dataEdit()->form()->editors[0];
        QCOMPARE(name->fieldText(), QString(FieldMap::ShortTextLimit, u'长'));
        QCOMPARE(w.dataEdit()->form()->editors[3]->fieldText(), u"汉族"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_session.balloon().contains(u"第1人"_s), 5000);
        QVERIFY2(m_session.balloon().contains(u"“姓名”（%1个字符）"_s.arg(Length)),
                 qPrintable(m_session.balloon()));
        QVERIFY(!w.documents()->modified());
        QCOMPARE(TestDocuments::fileHash(document), before);
    }
};

QTEST_MAIN(TestOverLongValues)
#include "tst_overlongvalues.moc"
