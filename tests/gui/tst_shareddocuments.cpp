// A document on a shared folder in the real main window: opening one another
// program has open, saving over one another program saved since, and Save
// As onto one another program has open each ask first, and 否 leaves every
// file and the open document as they were.

#include "EditorInput.h"
#include "WindowTest.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/UiNames.h"
#include "gui/window/MainWindow.h"
#include "logic/records/DocumentLock.h"

#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestDocuments::fileHash;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

// A lock as another program on this computer writes it; the test's parent
// process stands in for that program, alive for as long as the test runs.
bool lockByAnotherProgram(const QString &document)
{
    QFile file(DocumentLock::lockPath(document));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(u"user=另一位\nhost=%1\npid=%2\nsince=2026-12-01T08:30:00Z\n"_s
                   .arg(DocumentLock::self().host)
                   .arg(::getppid())
                   .toUtf8());
    return true;
}

} // namespace

class TestSharedDocuments : public WindowTest
{
    Q_OBJECT

private:
    MainWindow &window() { return *m_session.window; }
    Documents &documents() { return *window().documents(); }
    FieldEditor *nameEditor() { return window().dataEdit()->form()->editors[0]; }
    QString pending() { return window().assistant()->pendingQuestion(); }

    void saveAs(const QString &target)
    {
        m_session.dialogs->choose(target);
        window().documents()->liftSaveHold();
        documents().saving().saveAs();
    }

private slots:
    void openingAHeldDocumentAsks()
    {
        const QString document = m_session.makeDocument(u"共用.tvx"_s, u"别人"_s);
        QVERIFY(lockByAnotherProgram(document));
        const QByteArray lock = fileHash(DocumentLock::lockPath(document));
        m_session.started();
        EditorInput::retype(nameEditor(), u"我的"_s);
        QVERIFY(window().documents()->modified());

        // Open without saving, then 否 to the held document: nothing opened,
        // and the unsaved name still counts as unsaved.
        m_session.dialogs->choose(document);
        documents().openThroughDialog();
        QCOMPARE(pending(), Question::打开是否更改);
        QVERIFY(m_session.answer(1));
        QCOMPARE(pending(), Question::打开占用文件);
        QVERIFY(m_session.balloon().contains(u"“共用.tvx”已由另一位"_s));
        QVERIFY(m_session.balloon().contains(u"12月1日"_s));
        QVERIFY(m_session.answer(1));
        QCOMPARE(pending(), QString());
        QVERIFY(window().documents()->modified());
        QCOMPARE(window().documents()->path(), Documents::unnamedPath());
        QCOMPARE(nameEditor()->fieldText(), u"我的"_s);

        // 是 opens it; the lock stays the other program's.
        window().documents()->markUnmodified();
        documents().openFile(document);
        QCOMPARE(pending(), Question::打开占用文件);
        QVERIFY(m_session.answer(0));
        QCOMPARE(window().documents()->path(), document);
        QCOMPARE(nameEditor()->fieldText(), u"别人"_s);
        QCOMPARE(fileHash(DocumentLock::lockPath(document)), lock);
    }

    void savingOverAnotherProgramsSaveAsks()
    {
        const QString document = m_session.makeDocument(u"共用.tvx"_s, u"原名"_s);
        m_session.started(document);
        QCOMPARE(window().documents()->path(), document);
        QVERIFY(QFileInfo::exists(DocumentLock::lockPath(document)));
        EditorInput::retype(nameEditor(), u"我的"_s);
        // Another program writes the document in place.
        QVERIFY(RawFile(document).exec(u"UPDATE \"主表\" SET \"姓名\" = '别人的'"_s));
        const QByteArray theirs = fileHash(document);

        documents().saving().save();
        QCOMPARE(pending(), Question::覆盖他人更改);
        QVERIFY(m_session.balloon().contains(u"“共用.tvx”在您打开之后已被其他人保存过"_s));
        QCOMPARE(fileHash(document), theirs);
        // 否 offers Save As, here cancelled.
        const qsizetype asked = m_session.dialogs->requests.size();
        QVERIFY(m_session.answer(1));
        QCOMPARE(m_session.dialogs->requests.size(), asked + 1);
        QCOMPARE(m_session.dialogs->requests.last().title, u"文件另存为"_s);
        QCOMPARE(fileHash(document), theirs);
        QVERIFY(window().documents()->modified());

        // 是 replaces it, and the next save asks nothing.
        documents().saving().save();
        QCOMPARE(pending(), Question::覆盖他人更改);
        QVERIFY(m_session.answer(0));
        QCOMPARE(firstName(document), u"我的"_s);
        QVERIFY(!window().documents()->modified());
        EditorInput::retype(nameEditor(), u"又改了"_s);
        documents().saving().save();
        QCOMPARE(pending(), QString());
        QCOMPARE(firstName(document), u"又改了"_s);
    }

    void saveAsOntoAnExistingDocument_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("question");
        QTest::newRow("held by another program") << true << Question::另存占用文件;
        QTest::newRow("held by nobody") << false << Question::另存覆盖文件;
    }
    void saveAsOntoAnExistingDocument()
    {
        QFETCH(bool, held);
        QFETCH(QString, question);
        const QString target = m_session.makeDocument(u"共用.tvx"_s, u"别人"_s);
        if (held)
            QVERIFY(lockByAnotherProgram(target));
        m_session.started();
        EditorInput::retype(nameEditor(), u"我的"_s);
        const QByteArray theirs = fileHash(target);

        saveAs(target);
        QCOMPARE(pending(), question);
        if (held)
            QVERIFY(m_session.balloon().contains(u"“共用.tvx”正由另一位"_s));
        QCOMPARE(fileHash(target), theirs);
        // 否 opens the dialog again, here cancelled.
        QVERIFY(m_session.answer(1));
        QCOMPARE(fileHash(target), theirs);

        saveAs(target);
        QCOMPARE(pending(), question);
        QVERIFY(m_session.answer(0));
        QCOMPARE(firstName(target), u"我的"_s);
        QCOMPARE(window().documents()->path(), target);
        // The lock of a live holder stays theirs; a free document is ours now.
        QCOMPARE(DocumentLock::otherHolder(target).has_value(), held);
        QVERIFY(QFileInfo::exists(DocumentLock::lockPath(target)));
    }
};

QTEST_MAIN(TestSharedDocuments)
#include "tst_shareddocuments.moc"
