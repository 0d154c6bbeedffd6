// The approval form as a Word document from the data-application view: the
// person on show through the File menu (".docx" added, documents and working
// files refused, an existing file replaced only after a Yes in the balloon,
// a full disk reported with the previous file kept), and a document for
// every person into a folder from the batch output dialog.

#include "FullDisk.h"
#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/assistant/Assistant.h"
#include "gui/batch/BatchOutput.h"
#include "gui/commands/AppMenus.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/UiNames.h"
#include "gui/word/WordExport.h"
#include "logic/word/DocxPackage.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QString Person = u"欧阳明远"_s;
// The second character lies outside the Basic Multilingual Plane, so it takes a surrogate pair in
// a `QString`. The batch file names must keep it whole.
const QString Other = u"王𠈌"_s;

// An empty array stands for both an empty file and one that could not be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the Word document's body, or "" when it is none.
QString bodyOf(const QString &path)
{
    // Any failure, either opening the package or finding `word/document.xml`, gives an empty
    // string, and the error text is dropped. On success the raw XML is returned, so searches match
    // text inside the markup.
    QString error;
    const auto package = DocxPackage::open(contents(path), &error);
    const auto part = package ? package->part(u"word/document.xml"_s, &error) : std::nullopt;
    return part ? QString::fromUtf8(*part) : QString();
}

} // namespace

class TestWordExport : public QObject
{
    Q_OBJECT

private:
    // The configuration folder lives for the whole test case and is handed to `setUpProgram` once,
    // in `initTestCase`.
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }

    // Two persons in the data-application view, the first on show.
    void showReport()
    {
        // Two persons are written, and only the first editor gets text: `Person` for person 0 and
        // `Other` for person 1. The batch output names each file after that text.
        const QString file =
            TestDocuments::makePeople(m_session.path(u"导出.tvx"_s), 2, [](int person, int editor) {
                return editor == 0 ? (person == 0 ? Person : Other) : QString();
            });
        QVERIFY(!file.isEmpty());
        m_session.started(file);
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The data-application view opens on position 1, and `showFrom(0)` then moves to the first
        // person.
        QVERIFY(window().viewShown(1));
        QCOMPARE(window().reports()->lastPosition(), 1);
        window().reports()->showFrom(0);
    }

    void trigger(const QString &key)
    {
        PopupMenu *menu = window().menus()->mainMenu;
        // The action is looked up by key in the main menu. It must exist and be enabled before it
        // is triggered.
        QAction *action = menu->action(menu->indexOfKey(key));
        QVERIFY(action && action->isEnabled());
        action->trigger();
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void writesThePersonOnShow()
    {
        showReport();
        // The chosen path has no extension; the export adds ".docx".
        m_session.dialogs->choose(m_session.path(u"审批表"_s));
        QSignalSpy finished(window().outputs()->wordExport(), &WordExport::finished);
        trigger(u"key导出Word"_s);
        // Here the export has already finished when `trigger` returns.
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toBool());
        const DialogService::Request &asked = m_session.dialogs->requests.last();
        // The file dialog was asked for a save with the Word filter.
        QVERIFY(asked.save);
        QCOMPARE(asked.filter, u"Word文档(*.docx)|*.docx"_s);
        const QString body = bodyOf(m_session.path(u"审批表.docx"_s));
        QVERIFY(body.contains(Person));
        QVERIFY(!body.contains(Other));
        // No placeholder like `[姓名]` may be left unfilled in the body.
        QVERIFY(!body.contains(u"[姓名]"_s));
        QTRY_COMPARE(m_session.balloon(),
                     u"已经把当前人员的干部任免审批表保存为Word文件“审批表.docx”。"_s);
    }

    void neverWritesOverADocumentOrAWorkingFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the open document") << "导出.tvx";
        QTest::newRow("the report page") << "app/报表.htm";
    }

    void neverWritesOverADocumentOrAWorkingFile()
    {
        QFETCH(QString, target);
        showReport();
        // Both targets are existing files under the session folder: the open document and the
        // report page.
        const QString file = m_session.path(target);
        const QByteArray before = contents(file);
        QVERIFY(!before.isEmpty());
        m_session.dialogs->choose(file);
        QSignalSpy finished(window().outputs()->wordExport(), &WordExport::finished);
        // The control bar's button, whole within the bar.
        FlatButton *button = window().reports()->pane()->wordButton;
        QVERIFY(button->isVisible());
        // The button must be visible and lie wholly inside its bar before it is clicked.
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!finished.first().first().toBool());
        QTRY_VERIFY2(m_session.balloon().startsWith(u"不能把Word文件写成"_s),
                     qPrintable(m_session.balloon()));
        QCOMPARE(contents(file), before);
        // The refusal comes without an overwrite question.
        QVERIFY(!window().assistant()->answersShown());
    }

    void asksBeforeReplacingThenAFullDiskKeepsTheFile()
    {
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("a small tmpfs cannot be mounted here (needs root and mount)");
        showReport();
        const QString path = disk.path(u"审批表.docx"_s);
        {
            QFile previous(path);
            QVERIFY(previous.open(QIODevice::WriteOnly));
            previous.write("the previous document");
        }
        m_session.dialogs->choose(path);
        QSignalSpy finished(window().outputs()->wordExport(), &WordExport::finished);
        trigger(u"key导出Word"_s);
        QTRY_VERIFY(window().assistant()->answersShown());
        QCOMPARE(window().assistant()->pendingQuestion(), Question::导出Word覆盖文件);
        QCOMPARE(m_session.balloon(), u"文件“审批表.docx”已经存在，请问是否覆盖？"_s);
        // The disk is filled only after the question appears and before the Yes, so the write
        // itself fails.
        QVERIFY(disk.fill());
        // Answer 0 is the Yes that allows the replacement.
        QVERIFY(m_session.answer(0));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!finished.first().first().toBool());
        QTRY_VERIFY2(m_session.balloon().startsWith(
                         u"无法写入Word文件“审批表.docx”，原有的文件没有改动。"_s),
                     qPrintable(m_session.balloon()));
        QVERIFY2(m_session.balloon().contains(u"磁盘已满"_s), qPrintable(m_session.balloon()));
        QCOMPARE(contents(path), QByteArray("the previous document"));
        // Only the previous file remains on the disk, with no partial output left beside it.
        QCOMPARE(disk.files(), QStringList{u"审批表.docx"_s});
    }

    void aWordDocumentEachIntoAFolder()
    {
        showReport();
        const QString folder = m_session.path(u"各人"_s);
        QVERIFY(QDir().mkpath(folder));
        m_session.dialogs->folderAnswers << folder;
        QSignalSpy finished(window().outputs()->batchOutput(), &BatchOutput::finished);
        trigger(u"key批量导出各人PDF"_s);
        QTRY_VERIFY(window().outputs()->batchOutput()->dialog() &&
                    window().outputs()->batchOutput()->dialog()->isVisible());
        BatchDialog *dialog = window().outputs()->batchOutput()->dialog();
        // The batch dialog starts from a PDF menu key, but the Word-per-person kind is picked in
        // the dialog. With that kind, the approval-form side option is disabled.
        QTest::mouseClick(dialog->kindOptions[BatchDialog::WordPerPerson], Qt::LeftButton);
        QVERIFY(dialog->kindOptions[BatchDialog::WordPerPerson]->isChecked());
        QVERIFY(!dialog->sideOptions[BatchDialog::ApprovalForm]->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"Command批量输出开始"_s),
                          Qt::LeftButton);
        // Batch output runs in the background and is given up to a minute.
        QVERIFY(finished.wait(60000));
        QVERIFY(finished.first().first().toBool());
        // The balloon may still show the welcome when so few persons are done.
        QTRY_VERIFY2(m_session.balloon().contains(u"已把2人的干部任免审批表分别保存为Word文档"_s),
                     qPrintable(m_session.balloon()));
        // Hidden entries are listed too. The folder must then hold exactly the two documents,
        // named after each person's text plus ".docx".
        const QStringList made =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(made, QStringList({Person + u".docx"_s, Other + u".docx"_s}));
        QVERIFY(bodyOf(QDir(folder).filePath(Person + u".docx"_s)).contains(Person));
        QVERIFY(bodyOf(QDir(folder).filePath(Other + u".docx"_s)).contains(Other));
    }
};

QTEST_MAIN(TestWordExport)
#include "tst_wordexport.moc"
