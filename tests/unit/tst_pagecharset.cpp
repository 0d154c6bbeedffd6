// The character set a written report page declares: the one it is written in,
// whatever its template declared.

#include "logic/reports/PageCharset.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPageCharset : public QObject
{
    Q_OBJECT

private slots:
    void declaresTheCharsetItIsWrittenIn_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("declared");

        const QString equiv = u"<meta http-equiv=\"Content-Type\" content=\"text/html; "
                              u"charset=GB18030\">"_s;
        QTest::newRow("Content-Type gbk")
            << u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               u"charset=gbk\"><title>表</title></head><body>王</body></html>"_s
            << u"<html><head>"_s + equiv + u"<title>表</title></head><body>王</body></html>"_s;
        QTest::newRow("charset attribute, capitals, no blank")
            << u"<HEAD><META CHARSET=GBK></HEAD>"_s << u"<HEAD><META CHARSET=GB18030></HEAD>"_s;
        QTest::newRow("quoted, slashes and blanks")
            << u"<meta/charset = 'gb2312'/>"_s << u"<meta/charset = 'GB18030'/>"_s;
        QTest::newRow("content without a blank after the semicolon")
            << u"<meta content='text/html;charset=gbk' http-equiv=content-type>"_s
            << u"<meta content='text/html;charset=GB18030' http-equiv=content-type>"_s;
        QTest::newRow("utf-8 declared")
            << u"<meta charset=\"utf-8\"><p>王</p>"_s << u"<meta charset=\"GB18030\"><p>王</p>"_s;
        QTest::newRow("already right")
            << u"<meta charset=\"GB18030\">"_s << u"<meta charset=\"GB18030\">"_s;
        QTest::newRow("every declaration")
            << u"<meta charset=gbk><p><meta charset=big5></p>"_s
            << u"<meta charset=GB18030><p><meta charset=GB18030></p>"_s;
        QTest::newRow("a quoted > inside the tag")
            << u"<meta name=\"a>b\" charset=gbk>"_s << u"<meta name=\"a>b\" charset=GB18030>"_s;

        QTest::newRow("none, head") << u"<!DOCTYPE html>\r\n<html>\r\n<head lang=\"zh\">\r\n"
                                       u"<title>表</title></head><body>王</body>"_s
                                    << u"<!DOCTYPE html>\r\n<html>\r\n<head lang=\"zh\">"_s +
                                           equiv + u"\r\n<title>表</title></head><body>王</body>"_s;
        QTest::newRow("none, html without head")
            << u"<html><body><table><tr><td>王</td></tr>"_s
            << u"<html>"_s + equiv + u"<body><table><tr><td>王</td></tr>"_s;
        QTest::newRow("none, doctype only")
            << u"<!doctype html><table>"_s << u"<!doctype html>"_s + equiv + u"<table>"_s;
        QTest::newRow("none at all") << u"<td>王𠈌</td>"_s << equiv + u"<td>王𠈌</td>"_s;
        QTest::newRow("a header is not the head")
            << u"<header>王</header>"_s << equiv + u"<header>王</header>"_s;
        QTest::newRow("other meta tags only")
            << u"<head><meta name=\"author\" content=\"王\"><meta/http-equiv=\"refresh\"/"
               u"content=\"0;url=x.htm\"></head>"_s
            << u"<head>"_s + equiv +
                   u"<meta name=\"author\" content=\"王\"><meta/http-equiv=\"refresh\"/"
                   u"content=\"0;url=x.htm\"></head>"_s;
        QTest::newRow("empty") << QString() << equiv;
    }

    void declaresTheCharsetItIsWrittenIn()
    {
        QFETCH(QString, page);
        QFETCH(QString, declared);
        QCOMPARE(PageCharset::declare(page, u"GB18030"_s), declared);
    }
};

QTEST_MAIN(TestPageCharset)
#include "tst_pagecharset.moc"
