// Qt's own texts (the file dialogs, the standard buttons) come in Chinese
// from Qt's translations; without the file the program runs on in English.

#include "logic/base/QtTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// True when text holds any Han character; the expression is built once and reused.
bool isChinese(const QString &text)
{
    static const QRegularExpression han(u"\\p{Han}"_s);
    return text.contains(han);
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Before any translation is installed.
    void missingFileLeavesQtsOwnTexts()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // install returns false for a folder without the file and installs nothing, so translate
        // hands back the English source. This slot runs first, ahead of the one that installs for
        // the rest of the run.
        QVERIFY(!QtTranslations::install(*QCoreApplication::instance(), empty.path()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), u"Look in:"_s);
    }

    void dialogsAndButtonsSpeakChinese_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("file dialog, folder") << "QFileDialog"_ba
                                             << "Look in:"_ba;
        QTest::newRow("file dialog, name") << "QFileDialog"_ba
                                           << "File &name:"_ba;
        QTest::newRow("file dialog, missing file")
            << "QFileDialog"_ba
            << "%1\nFile not found.\nPlease verify the correct file name was given."_ba;
        QTest::newRow("standard button") << "QPlatformTheme"_ba
                                         << "Cancel"_ba;
    }
    void dialogsAndButtonsSpeakChinese()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        const QString folder = QtTranslations::defaultFolder();
        // The test needs qtbase_zh_CN.qm in Qt's translation folder and says where to get it.
        QVERIFY2(QFile::exists(folder + u"/qtbase_zh_CN.qm"_s),
                 "Qt's Chinese translations are not installed (scripts/install-deps.sh)");
        // Static, so the translations are installed once for all data rows and stay installed.
        static const bool installed =
            QtTranslations::install(*QCoreApplication::instance(), folder);
        QVERIFY(installed);
        const QString translated =
            QCoreApplication::translate(context.constData(), source.constData());
        // On failure the message shows the text actually returned.
        QVERIFY2(isChinese(translated), qPrintable(translated));
    }
};

QTEST_GUILESS_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
