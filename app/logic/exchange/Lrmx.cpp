/*
 * Reads and writes exchange files, which are XML with one Person root. readFile bounds the size
 * and passes the bytes to readBytes, which runs a Reader. The Reader streams the XML and refuses
 * the whole file on a DOCTYPE, a foreign root, a repeated element or elements nested inside a
 * text; elements it does not know are noted and skipped. The photo must be base64 and decode as a
 * whole JPEG. write emits the fields in personFields order, with the family list after
 * RenMianLiYou. programDate, fileDate and fileYearMonth convert dates between the file's digit
 * forms and the program's date texts.
 */
#include "logic/exchange/Lrmx.h"

#include "logic/base/TextRules.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace Lrmx {

namespace {

const QString RootElement = u"Person"_s;

// The file's line breaks are LF; the program's fields hold CR LF.
QString fieldText(QString text)
{
    // CR LF goes first, or it would turn into two breaks; then lone CR; then every LF becomes CR
    // LF. "a\r\nb\rc" becomes "a\r\nb\r\nc".
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

// The reverse of fieldText: CR LF and a lone CR become LF. Control characters other than tab and
// LF are dropped, as XML 1.0 cannot hold them.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\t' || c == u'\n' || c.unicode() >= 0x20) {
            // Non-characters and lone surrogates cannot be written either.
            if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                continue;
            if (c.isHighSurrogate() && (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()))
                continue;
            if (c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
                continue;
            out += c;
        }
    }
    return out;
}

// A JPEG picture that decodes whole; a truncated one may still announce its size.
bool isJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format told by the bytes themselves, not by what the file claims.
    QImageReader reader(&buffer);
    // Both the JPEG start bytes and the reader's own sniffing must agree before decoding.
    if (!bytes.startsWith("\xFF\xD8\xFF") || reader.format() != "jpeg")
        return false;
    // Decoding the whole image is what catches a file cut short.
    return !reader.read().isNull();
}

// A refusal stops reading and yields no form at all; notes are for parts left out while the rest
// is kept.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_xml(bytes) {}

    ReadResult read()
    {
        ReadResult result;
        Form form;
        bool rootSeen = false;
        while (!m_xml.atEnd() && m_refusal.isEmpty()) {
            switch (m_xml.readNext()) {
            // Refused before any of the document's content is taken.
            case QXmlStreamReader::DTD:
                m_refusal = u"文件带有文档类型声明（DOCTYPE），这种文件不予读取"_s;
                break;
            case QXmlStreamReader::StartElement:
                // Only the first top-level element is checked; readPerson then consumes it to its
                // end tag.
                if (m_xml.name() != RootElement) {
                    m_refusal = u"根元素是“%1”，不是任免审批表的 Person"_s.arg(m_xml.name());
                    break;
                }
                rootSeen = true;
                readPerson(form);
                break;
            default:
                break;
            }
        }
        // A parse error is reported only when nothing was refused first, since a refusal stops the
        // loop early.
        if (m_refusal.isEmpty() && m_xml.hasError())
            m_refusal = xmlError();
        if (m_refusal.isEmpty() && !rootSeen)
            m_refusal = u"文件里没有任免审批表的内容"_s;
        if (!m_refusal.isEmpty()) {
            result.error = m_refusal;
            return result;
        }
        result.notes = m_notes;
        result.form = std::move(form);
        return result;
    }

private:
    QString xmlError() const
    {
        // A cut-off file gets its own message with the line where it ends.
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return u"文件不完整，在第%1行中途结束"_s.arg(m_xml.lineNumber());
        return u"不是正确的 XML 文件（第%1行第%2列：%3）"_s.arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber())
            .arg(m_xml.errorString());
    }

    // A repeated element refuses the file rather than choosing one of the values.
    bool firstTime(QSet<QString> &seen, const QString &name)
    {
        if (seen.contains(name)) {
            m_refusal = u"元素 %1 出现了不止一次"_s.arg(name);
            return false;
        }
        seen.insert(name);
        return true;
    }

    // The text of the element just started; refuses elements inside it.
    std::optional<QString> text()
    {
        const QString name = m_xml.name().toString();
        const QString value = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // Any other parse error leaves m_refusal empty; atEnd() turns true after an error, so
        // read() ends its loop and reports it through xmlError.
        if (m_xml.hasError()) {
            if (m_xml.error() == QXmlStreamReader::UnexpectedElementError)
                m_refusal = u"元素 %1 里应是文字，却有其他元素"_s.arg(name);
            return std::nullopt;
        }
        return value;
    }

    void unknown(const QString &where)
    {
        m_notes << u"不认识的元素 %1%2，未读入"_s.arg(where, m_xml.name());
        // The element and everything inside it are skipped.
        m_xml.skipCurrentElement();
    }

    void readPerson(Form &form)
    {
        QSet<QString> seen;
        QString photoText;
        bool photoGiven = false;
        while (m_refusal.isEmpty() && m_xml.readNextStartElement()) {
            const QString name = m_xml.name().toString();
            // The duplicate check comes before the name check, so even an unknown element given
            // twice refuses the file.
            if (!firstTime(seen, name))
                return;
            if (name == FamilyElement) {
                readFamily(form);
            } else if (name == PhotoElement) {
                const auto value = text();
                if (!value)
                    return;
                // The photo text is decoded only after Person ends, so a refusal later on skips
                // the decoding.
                photoText = *value;
                photoGiven = true;
            } else if (name == VersionElement || personFields().contains(name)) {
                const auto value = text();
                if (!value)
                    return;
                // The version element is read so its content is checked, but nothing is kept;
                // write supplies its own.
                if (name != VersionElement)
                    form.fields.insert(name, fieldText(*value));
            } else {
                unknown(QString());
            }
        }
        if (photoGiven)
            form.photo = photo(photoText);
    }

    void readFamily(Form &form)
    {
        while (m_refusal.isEmpty() && m_xml.readNextStartElement()) {
            if (m_xml.name() != FamilyItem) {
                unknown(FamilyElement + u'/');
                continue;
            }
            QSet<QString> seen;
            QHash<QString, QString> member;
            while (m_refusal.isEmpty() && m_xml.readNextStartElement()) {
                const QString name = m_xml.name().toString();
                // Inside an item, the name check comes before the duplicate check, so a repeated
                // unknown element is only noted.
                if (!familyFields().contains(name)) {
                    unknown(FamilyElement + u"/Item/"_s);
                    continue;
                }
                if (!firstTime(seen, name))
                    return;
                const auto value = text();
                if (!value)
                    return;
                member.insert(name, fieldText(*value));
            }
            // A member is added even when every element it had was unknown.
            form.family << member;
        }
    }

    QByteArray photo(const QString &base64)
    {
        QByteArray compact = base64.toLatin1();
        // Line breaks and spaces that wrap the base64 are removed; a photo element empty after
        // that gives no photo and no note.
        compact.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        if (compact.isEmpty())
            return {};
        const auto decoded =
            QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            m_notes << u"照片不是正确的 base64 编码，未读入"_s;
            return {};
        }
        if (!isJpeg(*decoded)) {
            m_notes << u"照片不是完好的 JPEG 图片，未读入"_s;
            return {};
        }
        return *decoded;
    }

    QXmlStreamReader m_xml;
    QString m_refusal;
    QStringList m_notes;
};

std::optional<QDate> calendarDate(int year, int month, int day)
{
    // QDate refuses days past the month, so 2023, 2, 30 gives nullopt.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

bool isExchangeFile(const QString &path)
{
    // Only the text after the last dot counts, ignoring case.
    return QFileInfo(path).suffix().compare(Suffix, Qt::CaseInsensitive) == 0;
}

const QStringList &familyFields()
{
    // This order is also the order in which write emits each member's elements.
    static const QStringList fields{u"ChengWei"_s, u"XingMing"_s, u"ChuShengRiQi"_s,
                                    u"ZhengZhiMianMao"_s, u"GongZuoDanWeiJiZhiWu"_s};
    return fields;
}

const QStringList &personFields()
{
    // Membership decides which elements readPerson keeps; the order is the order write emits them.
    static const QStringList fields{u"XingMing"_s,
                                    u"XingBie"_s,
                                    u"ChuShengNianYue"_s,
                                    u"MinZu"_s,
                                    u"JiGuan"_s,
                                    u"ChuShengDi"_s,
                                    u"RuDangShiJian"_s,
                                    u"CanJiaGongZuoShiJian"_s,
                                    u"JianKangZhuangKuang"_s,
                                    u"ZhuanYeJiShuZhiWu"_s,
                                    u"ShuXiZhuanYeYouHeZhuanChang"_s,
                                    u"QuanRiZhiJiaoYu_XueLi"_s,
                                    u"QuanRiZhiJiaoYu_XueWei"_s,
                                    u"QuanRiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s,
                                    u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s,
                                    u"ZaiZhiJiaoYu_XueLi"_s,
                                    u"ZaiZhiJiaoYu_XueWei"_s,
                                    u"ZaiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s,
                                    u"ZaiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s,
                                    u"XianRenZhiWu"_s,
                                    u"NiRenZhiWu"_s,
                                    u"NiMianZhiWu"_s,
                                    u"JianLi"_s,
                                    u"JiangChengQingKuang"_s,
                                    u"NianDuKaoHeJieGuo"_s,
                                    u"RenMianLiYou"_s,
                                    u"ChengBaoDanWei"_s,
                                    u"JiSuanNianLingShiJian"_s,
                                    u"TianBiaoShiJian"_s,
                                    u"TianBiaoRen"_s,
                                    u"ShenFenZheng"_s};
    return fields;
}

ReadResult readFile(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.error = u"文件不存在"_s;
        return result;
    }
    // Checked before opening, so an oversized file is never read at all.
    if (info.size() > MaxFileSize) {
        // Integer division rounds both figures down, so a file just over the limit can show the
        // same number as the limit.
        result.error =
            u"文件有 %1 MB，超过了任免审批表文件的上限 %2 MB"_s.arg(info.size() / (1024 * 1024))
                .arg(MaxFileSize / (1024 * 1024));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = u"无法读取文件：%1"_s.arg(file.errorString());
        return result;
    }
    // Read no more than the limit, should the file have grown meanwhile.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        result.error = u"文件超过了任免审批表文件的上限 %1 MB"_s.arg(MaxFileSize / (1024 * 1024));
        return result;
    }
    return readBytes(bytes);
}

ReadResult readBytes(const QByteArray &bytes)
{
    // A file of only whitespace counts as empty.
    if (bytes.trimmed().isEmpty()) {
        ReadResult result;
        result.error = u"文件是空的"_s;
        return result;
    }
    return Reader(bytes).read();
}

// Every person element is written, empty when the form lacks it, and the family element is always
// present, even with no members. The photo and the version "1.0" close the Person.
QByteArray write(const Form &form)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(u"1.0"_s);
    xml.writeStartElement(RootElement);
    const auto writeField = [&](const QString &name, const QHash<QString, QString> &fields) {
        xml.writeTextElement(name, xmlText(fields.value(name)));
    };
    for (const QString &name : personFields()) {
        writeField(name, form.fields);
        // The family list stands after the reasons, as the form prints it.
        if (name == u"RenMianLiYou"_s) {
            xml.writeStartElement(FamilyElement);
            for (const auto &member : form.family) {
                xml.writeStartElement(FamilyItem);
                for (const QString &field : familyFields())
                    writeField(field, member);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    }
    xml.writeTextElement(PhotoElement, QString::fromLatin1(form.photo.toBase64()));
    xml.writeTextElement(VersionElement, u"1.0"_s);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

std::optional<QString> programDate(const QString &text)
{
    const QString body = text.trimmed();
    // An empty text is a valid empty date, not a refusal.
    if (body.isEmpty())
        return QString();
    // Eight or six digits, or a dotted year with one- or two-digit parts: "20230507", "202305",
    // "2023.5.7" and "2023.5" all match.
    static const QRegularExpression digits(u"^(\\d{4})(\\d{2})(\\d{2})?$"_s);
    static const QRegularExpression dotted(u"^(\\d{4})\\.(\\d{1,2})(?:\\.(\\d{1,2}))?$"_s);
    QRegularExpressionMatch match = digits.match(body);
    if (!match.hasMatch())
        match = dotted.match(body);
    if (!match.hasMatch()) {
        // A text that matches neither pattern is kept as it is, but only if it already reads as a
        // program date.
        if (TextRules::readsAsDate(body) || TextRules::readYearMonth(body))
            return body;
        return std::nullopt;
    }
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (match.captured(3).isEmpty()) {
        const QString yearMonth = u"%1-%2"_s.arg(year).arg(month);
        // The pattern accepts month 13, so the year-month is checked here.
        if (!TextRules::readYearMonth(yearMonth))
            return std::nullopt;
        return yearMonth;
    }
    const auto date = calendarDate(year, month, match.captured(3).toInt());
    if (!date)
        return std::nullopt;
    // No leading zeros: "20230507" becomes "2023-5-7".
    return u"%1-%2-%3"_s.arg(date->year()).arg(date->month()).arg(date->day());
}

QString fileYearMonth(const QString &text)
{
    // A full date loses its day: a text readDate takes as 7 March 1995 becomes "199503".
    if (const auto date = TextRules::readDate(text))
        return date->toString(u"yyyyMM"_s);
    return fileDate(text);
}

QString fileDate(const QString &text)
{
    if (const auto date = TextRules::readDate(text))
        return date->toString(u"yyyyMMdd"_s);
    // Zero-padded so that year 1995, month 3 becomes "199503"; a text that is neither a date nor a
    // year-month is returned unchanged.
    if (const auto yearMonth = TextRules::readYearMonth(text))
        return u"%1%2"_s.arg(yearMonth->year, 4, 10, QChar(u'0'))
            .arg(yearMonth->month, 2, 10, QChar(u'0'));
    return text;
}

} // namespace Lrmx
