/*
 * Checks one person's record against a fixed table of rules and turns each problem into a finding.
 * Each Rule pairs a key and a severity with the editors it covers and a function that, given the
 * subject, one editor and the shared Context, returns zero or more problem texts. Fields are read
 * through valueOf, and date texts become spans from their first to their last possible day.
 * countShared must fill the Context from all persons before check() runs, since the shared-number
 * and duplicate-person rules read its counts.
 */
#include "logic/check/CheckRules.h"

#include "logic/base/TextRules.h"
#include "logic/records/DatesAges.h"
#include "logic/records/FamilyMembers.h"
#include "logic/records/FieldChecks.h"
#include "logic/records/IdentityNumber.h"
#include "logic/records/LongText.h"
#include "logic/reports/ResumeLayout.h"

#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace CheckRules {

namespace {

// The editors the rules name.
enum Editor {
    Name = 0,
    Sex = 1,
    Birth = 2,
    Nation = 3,
    NativePlace = 4,
    PartyDate = 5,
    BirthPlace = 7,
    WorkDate = 8,
    Post = 17,
    Resume = 20,
    Status = 67,
};
// The fixed relatives take RelativeFields editors each, starting at FirstRelative;
// RelativeBirth(n) is relative n's birth editor, so n = 2 gives 26 + 5 × 2 = 36.
constexpr int RelativeCount = 6;
constexpr int FirstRelative = 24;
constexpr int RelativeFields = 5;
constexpr int RelativeBirth(int n)
{
    return 26 + RelativeFields * n;
}
// Custom fields sit two editors apart from 60: k = 1 gives 62, and cutOnImport turns an editor
// back into k as (62 - 60) / 2 = 1.
constexpr int CustomField(int k)
{
    return 60 + 2 * k;
}
// Editors found through FieldMap by exchange item rather than fixed in the enum above.
const int IdEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);
const int OtherFamilyEditor = FieldMap::editorOfItem(ExchangeItems::OtherFamily);
const int FormFillerEditor = FieldMap::editorOfItem(ExchangeItems::FormFiller);
const int AgesCountedAtEditor = FieldMap::editorOfItem(ExchangeItems::AgesCountedAt);

// Years a person is at least old at these steps of a life.
constexpr int PartyAge = 18;
constexpr int WorkAge = 16;
constexpr int ResumeAge = 16;
constexpr int GenerationGap = 15;
// A résumé may pass over so many months between two periods.
constexpr int ResumeGapMonths = 3;
// A long text is near its limit from this share of it on.
constexpr double NearLimitShare = 0.9;
const QDate EarliestDate(1900, 1, 1);

// An empty text means no problem, so helpers that return "" for nothing wrong can be passed
// straight through.
QStringList problem(const QString &text)
{
    return text.isEmpty() ? QStringList() : QStringList{text};
}

// A date field's text as the first and the last day it may mean: a date is
// one day, a year and month the whole month.
struct Span
{
    QDate first;
    QDate last;
};

// A full date is tried before a year and month; a month gives its first day and its last, found as
// one month on less one day, so month 2 of a leap year ends on the 29th.
std::optional<Span> spanOf(const QString &text)
{
    if (const auto date = TextRules::readDate(text))
        return Span{*date, *date};
    if (const auto month = TextRules::readYearMonth(text)) {
        const QDate first(month->year, month->month, 1);
        return Span{first, first.addMonths(1).addDays(-1)};
    }
    return std::nullopt;
}

// Full years from the birth text to the latest day text may mean.
std::optional<int> yearsAt(const QString &birthText, const QString &text)
{
    // None unless both texts read as dates; the age is taken at the last day the event text may
    // mean, which gives the person the most years that reading allows.
    const auto span = spanOf(text);
    if (!span || !spanOf(birthText))
        return std::nullopt;
    return DatesAges::fullYears(birthText, span->last);
}

// An empty field is left to the required rule. The counting date is read by
// DatesAges::countingDate; any other field must first pass its FieldChecks check. The bounds use
// the span's first day, so a month-only date in the current month is not later than today.
QStringList dateReads(const Subject &s, int editor, const Context &c)
{
    const QString text = valueOf(s, editor);
    if (text.trimmed().isEmpty())
        return {};
    std::optional<Span> span;
    if (editor == AgesCountedAtEditor) {
        if (const auto date = DatesAges::countingDate(text))
            span = Span{*date, *date};
    } else if (FieldChecks::passes(editor, text)) {
        span = spanOf(text);
    }
    if (!span)
        return problem(u"不是能识别的日期，应写作“1970-5-20”或“1970.05”"_s);
    if (span->first < EarliestDate)
        return problem(u"早于1900年"_s);
    if (span->first > c.today)
        return problem(u"晚于今天"_s);
    return {};
}

// Silent when either date cannot be read, since dateReads reports that; the message quotes the
// birth text as typed.
QStringList ageAt(const Subject &s, int editor, int years, const QString &what)
{
    const auto age = yearsAt(valueOf(s, Birth), valueOf(s, editor));
    if (age && *age < years)
        return problem(
            u"%1时不满%2周岁（按出生日期%3）"_s.arg(what).arg(years).arg(valueOf(s, Birth)));
    return {};
}

QStringList partyAge(const Subject &s, int editor, const Context &)
{
    return ageAt(s, editor, PartyAge, u"入党"_s);
}

QStringList workAge(const Subject &s, int editor, const Context &)
{
    return ageAt(s, editor, WorkAge, u"参加工作"_s);
}

enum class Generation { Other, Parent, Child };

// Matches the trimmed title exactly against the lists; any other title is Other, which
// relativeProblem never compares.
Generation generationOf(const QString &title)
{
    static const QStringList parents{u"父亲"_s, u"母亲"_s, u"岳父"_s, u"岳母"_s, u"公公"_s,
                                     u"婆婆"_s, u"继父"_s, u"继母"_s, u"养父"_s, u"养母"_s};
    static const QStringList children{u"儿子"_s, u"女儿"_s, u"长子"_s, u"次子"_s, u"三子"_s,
                                      u"长女"_s, u"次女"_s, u"三女"_s, u"儿媳"_s, u"女婿"_s,
                                      u"养子"_s, u"养女"_s, u"继子"_s, u"继女"_s};
    const QString t = title.trimmed();
    if (parents.contains(t))
        return Generation::Parent;
    if (children.contains(t))
        return Generation::Child;
    return Generation::Other;
}

// What is wrong with a relative's birth date beside the person's: "" when
// nothing, or when either cannot be read (the date rule says so).
QString relativeProblem(const QString &title, const QString &relativeBirth, const QString &ownBirth)
{
    const auto theirs = spanOf(relativeBirth);
    const auto own = spanOf(ownBirth);
    if (!theirs || !own)
        return {};
    switch (generationOf(title)) {
    // Each side uses its most lenient day, the parent's earliest against the person's latest, so
    // only a gap short on every reading is reported: with exact births on the same day of the
    // year, a parent born in year Y and a person in Y + 14 gives Y + 15 > Y + 14 and is reported,
    // a person in Y + 15 is not.
    case Generation::Parent:
        // The latest the parent may have been born against the earliest the person was.
        if (theirs->first.addYears(GenerationGap) > own->last)
            return u"%1的出生日期%2与本人的出生日期%3相差不到%4年"_s
                .arg(title.trimmed(), relativeBirth, ownBirth)
                .arg(GenerationGap);
        return {};
    // The same test with the sides swapped: the person's earliest birth against the child's
    // latest.
    case Generation::Child:
        if (own->first.addYears(GenerationGap) > theirs->last)
            return u"%1的出生日期%2与本人的出生日期%3相差不到%4年"_s
                .arg(title.trimmed(), relativeBirth, ownBirth)
                .arg(GenerationGap);
        return {};
    case Generation::Other:
        return {};
    }
    return {};
}

// The other-family field holds several members in one text, each checked against the person's
// birth; a fixed relative's title is the editor just before its birth editor.
QStringList relativeBirth(const Subject &s, int editor, const Context &)
{
    if (editor == OtherFamilyEditor) {
        QStringList found;
        for (const FamilyMembers::Member &m : FamilyMembers::read(valueOf(s, editor)))
            if (const QString p = relativeProblem(m[FamilyMembers::Title], m[FamilyMembers::Birth],
                                                  valueOf(s, Birth));
                !p.isEmpty())
                found << p;
        return found;
    }
    return problem(relativeProblem(valueOf(s, editor - 1), valueOf(s, editor), valueOf(s, Birth)));
}

// Each member's birth is put alone into an otherwise empty Subject at the first relative's birth
// editor, so dateReads applies that editor's date check; every problem is prefixed with the
// member's name and birth text.
QStringList otherFamilyDates(const Subject &s, int editor, const Context &c)
{
    QStringList found;
    for (const FamilyMembers::Member &m : FamilyMembers::read(valueOf(s, editor))) {
        Subject one;
        one.texts[RelativeBirth(0)] = m[FamilyMembers::Birth];
        for (const QString &p : dateReads(one, RelativeBirth(0), c))
            found << u"%1的出生日期%2%3"_s.arg(m[FamilyMembers::Name], m[FamilyMembers::Birth], p);
    }
    return found;
}

// The photo is judged by Subject::photo, not by a text; only Missing is reported here, an
// unreadable photo being photoSize's.
QStringList required(const Subject &s, int editor, const Context &)
{
    if (editor == PhotoEditor)
        return s.photo == Subject::Photo::Missing ? problem(u"没有照片"_s) : QStringList();
    return valueOf(s, editor).trimmed().isEmpty() ? problem(u"未填写"_s) : QStringList();
}

QStringList agesCountedAt(const Subject &s, int editor, const Context &)
{
    // The document keeps no mark of where a person came from; an identity
    // card number or a 填表人 is what an exchange file brings and the
    // program's own persons rarely have.
    const bool received =
        !valueOf(s, IdEditor).isEmpty() || !valueOf(s, FormFillerEditor).isEmpty();
    // Only a received person with no counting date is noted; the program's own persons may leave
    // it empty unremarked.
    if (received && valueOf(s, editor).trimmed().isEmpty())
        return problem(u"未填写，年龄将按报表的计算年龄截至日期计算"_s);
    return {};
}

// A valid number, or none, passes; a wrong length is named with its count, so 17 characters give
// 现有17位, and a right length that fails is blamed on the check digit.
QStringList idCheckDigit(const Subject &s, int editor, const Context &)
{
    const QString number = valueOf(s, editor);
    if (number.isEmpty() || IdentityNumber::passes(number))
        return {};
    if (number.size() != 18 && number.size() != 15)
        return problem(u"应为18位（或15位）身份证号码，现有%1位"_s.arg(number.size()));
    return problem(u"校验码不对，号码有误"_s);
}

QStringList idBirth(const Subject &s, int editor, const Context &)
{
    const QString number = valueOf(s, editor);
    // Only a valid number is compared; a month-only birth accepts any day of that month, since the
    // number's date need only fall within the span.
    if (!IdentityNumber::passes(number))
        return {};
    const auto inNumber = IdentityNumber::birthDate(number);
    const auto birth = spanOf(valueOf(s, Birth));
    if (!inNumber || !birth)
        return {};
    if (*inNumber < birth->first || *inNumber > birth->last)
        return problem(u"号码中的出生日期%1与出生日期%2不符"_s.arg(
            inNumber->toString(u"yyyy.MM.dd"_s), valueOf(s, Birth)));
    return {};
}

QStringList idSex(const Subject &s, int editor, const Context &)
{
    const QString number = valueOf(s, editor);
    const QString sex = valueOf(s, Sex);
    // Silent unless the number is valid and the sex is exactly 男 or 女.
    if (number.isEmpty() || !IdentityNumber::passes(number) || (sex != u"男"_s && sex != u"女"_s))
        return {};
    // The order digit: odd for men, even for women.
    const int digit = number.at(number.size() == 18 ? 16 : 14).digitValue();
    // Index 16 of an 18-character number, 14 of a 15-character one; a 7 there reads as 男, a 4 as
    // 女.
    const QString inNumber = digit % 2 == 1 ? u"男"_s : u"女"_s;
    if (inNumber != sex)
        return problem(u"号码中的性别（%1）与性别“%2”不符"_s.arg(inNumber, sex));
    return {};
}

// Upper-cased as countShared counts, so a lower-case x still matches; the count includes this
// person, so 3 reads as 与另外2人.
QStringList idShared(const Subject &s, int editor, const Context &c)
{
    const QString number = valueOf(s, editor).toUpper();
    if (!number.isEmpty() && c.idNumbers.value(number) > 1)
        return problem(u"与另外%1人的身份证号相同"_s.arg(c.idNumbers.value(number) - 1));
    return {};
}

// Empty, and so never counted, without a name or a readable birth; the birth is keyed by its first
// day, so a month-only birth shares a key with an exact birth on that month's first day.
QString nameAndBirthKey(const Subject &s)
{
    const QString name = valueOf(s, Name).trimmed();
    const auto birth = spanOf(valueOf(s, Birth));
    if (name.isEmpty() || !birth)
        return {};
    return name + u'\n' + birth->first.toString(Qt::ISODate);
}

QStringList sameNameAndBirth(const Subject &s, int, const Context &c)
{
    const QString key = nameAndBirthKey(s);
    if (!key.isEmpty() && c.nameAndBirth.value(key) > 1)
        return problem(
            u"另有%1人姓名与出生日期都相同，可能重复录入"_s.arg(c.nameAndBirth.value(key) - 1));
    return {};
}

// A résumé period as months counted from year 0.
struct Period
{
    // Counts from 1 over every résumé line, continuations and blank ones included, matching the
    // numbers resumeLines reports.
    int line = 0;
    int start = 0;
    std::optional<int> end;
    // Both months are 1 to 12 and the end is not before the start.
    bool sound = true;
};

// Months from year 0, so year 2000 month 1 is 24000 and month 12 of 1999 is 23999; differences are
// month counts.
int monthIndex(int year, int month)
{
    return year * 12 + month - 1;
}

QString monthText(int index)
{
    // The inverse for messages: 24000 gives "2000.01", the month zero-padded to two digits.
    return u"%1.%2"_s.arg(index / 12).arg(index % 12 + 1, 2, 10, QChar(u'0'));
}

// The sound periods of a résumé; with unsound, those that are not.
QList<Period> periodsOf(const QString &resume, QList<int> *unsound = nullptr)
{
    // A four-digit year and a month, separated by an ASCII or a full-width dot.
    static const QRegularExpression yearMonth(uR"((\d{4})[.．](\d{1,2}))"_s);
    QList<Period> periods;
    const QList<ResumeLayout::Line> lines = ResumeLayout::lines(resume);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].period.isEmpty())
            continue;
        Period p{i + 1, 0, std::nullopt, true};
        auto it = yearMonth.globalMatch(lines[i].period);
        // Only the first two matches count: the first is the start, the second the end; a single
        // match leaves the period open.
        for (int k = 0; it.hasNext() && k < 2; ++k) {
            const auto m = it.next();
            const int month = m.captured(2).toInt();
            p.sound = p.sound && month >= 1 && month <= 12;
            const int index = monthIndex(m.captured(1).toInt(), month);
            if (k == 0)
                p.start = index;
            else
                p.end = index;
        }
        // A month outside 1 to 12, or an end before the start, makes the period unsound: it is
        // left out of periods and reported by line only when unsound is given.
        p.sound = p.sound && (!p.end || *p.end >= p.start);
        if (p.sound)
            periods << p;
        else if (unsound)
            *unsound << p.line;
    }
    return periods;
}

QStringList resumeLines(const Subject &s, int editor, const Context &)
{
    QStringList found;
    const QList<ResumeLayout::Line> lines = ResumeLayout::lines(valueOf(s, editor));
    for (int i = 0; i < lines.size(); ++i) {
        const ResumeLayout::Line &line = lines[i];
        // A line with text that neither opens with a period nor continues the one before is
        // flagged; blank lines pass.
        if (line.period.isEmpty() && !line.continuation && !line.text.trimmed().isEmpty())
            found << u"第%1行没有以起止年月开头（如“1990.09--1994.07”）"_s.arg(i + 1);
    }
    QList<int> unsound;
    periodsOf(valueOf(s, editor), &unsound);
    for (const int line : std::as_const(unsound))
        found << u"第%1行的起止年月不成立"_s.arg(line);
    return found;
}

QStringList resumeSequence(const Subject &s, int editor, const Context &)
{
    QStringList found;
    const QList<Period> periods = periodsOf(valueOf(s, editor));
    for (int i = 1; i < periods.size(); ++i) {
        const Period &before = periods[i - 1];
        const Period &next = periods[i];
        // Only sound periods are compared, each with the one before; an open previous period has
        // no end to compare against.
        if (!before.end)
            continue;
        // Order, overlap and gap exclude each other: starting the next period in the month the
        // last one ended is neither overlap nor gap. With an end of 24000, a start of 24004 is a
        // 4-month gap and reported, 24003 is not.
        if (next.start < before.start)
            found << u"第%1行的时间早于上一段，顺序不对"_s.arg(next.line);
        else if (next.start < *before.end)
            found << u"第%1行与上一段在%2至%3重叠"_s.arg(next.line).arg(monthText(next.start),
                                                                        monthText(*before.end));
        else if (next.start - *before.end > ResumeGapMonths)
            found << u"第%1行之前从%2到%3有%4个月的空档"_s.arg(next.line)
                         .arg(monthText(*before.end), monthText(next.start))
                         .arg(next.start - *before.end);
    }
    return found;
}

QStringList resumeOpen(const Subject &s, int editor, const Context &)
{
    QStringList found;
    const QList<Period> periods = periodsOf(valueOf(s, editor));
    // Every sound period but the last must have an end.
    for (int i = 0; i + 1 < periods.size(); ++i)
        if (!periods[i].end)
            found << u"第%1行的时间没有止期，只有最后一段可以写到“至今”"_s.arg(periods[i].line);
    return found;
}

QStringList resumeStart(const Subject &s, int editor, const Context &)
{
    const QList<Period> periods = periodsOf(valueOf(s, editor));
    const auto birth = spanOf(valueOf(s, Birth));
    if (periods.isEmpty() || !birth)
        return {};
    // The month of the 16th birthday, from the birth span's first day; a first period starting in
    // that month passes, one starting the month before does not.
    const int sixteenth = monthIndex(birth->first.year() + ResumeAge, birth->first.month());
    if (periods.first().start < sixteenth)
        return problem(u"第一段从%1开始，早于本人满%2周岁"_s.arg(monthText(periods.first().start))
                           .arg(ResumeAge));
    return {};
}

QStringList resumeFits(const Subject &s, int editor, const Context &c)
{
    const auto lines = ResumeLayout::lines(valueOf(s, editor));
    // No problem for an empty résumé or one that ResumeLayout::fit reports as fitting the front
    // box for the page size in c.pageCm.
    if (lines.isEmpty() || ResumeLayout::fit(lines, ResumeLayout::frontBox(c.pageCm, 0)).fits)
        return {};
    return problem(u"即使用最小的字号，任免审批表第一面也放不下，将续到下一页"_s);
}

QStringList nearLimit(const Subject &s, int editor, const Context &)
{
    // Counted with LongText::length against the editor's limit; with a limit of 100, 90 characters
    // are already reported.
    const qsizetype length = LongText::length(valueOf(s, editor));
    const int limit = FieldMap::textLimit(editor);
    if (length >= limit * NearLimitShare)
        return problem(u"已有%1字，接近%2字的上限"_s.arg(length).arg(limit));
    return {};
}

QStringList cutOnImport(const Subject &s, int editor, const Context &c)
{
    // The name an import gives a custom field for what a short field could
    // not keep.
    static const QRegularExpression overflow(u"^(.+)（超出\\d+字的部分）$"_s);
    // The custom field's index from its editor, the inverse of CustomField; the note is given only
    // when its name has the overflow form and the field holds text, the captured part naming the
    // field that was cut.
    const int k = (editor - CustomField(0)) / 2;
    const auto match = overflow.match(c.customNames[k]);
    if (!match.hasMatch() || valueOf(s, editor).isEmpty())
        return {};
    return problem(u"导入时“%1”超出长度，已截短，超出的部分在这里"_s.arg(match.captured(1)));
}

QStringList photoSize(const Subject &s, int, const Context &)
{
    // An unreadable photo is always reported; a present one only when narrower or lower than
    // PhotoPixelsNeeded; a missing one is left to required.
    if (s.photo == Subject::Photo::Unreadable)
        return problem(u"照片无法读出"_s);
    if (s.photo == Subject::Photo::Present && (s.photoPixels.width() < PhotoPixelsNeeded.width() ||
                                               s.photoPixels.height() < PhotoPixelsNeeded.height()))
        return problem(
            u"照片只有%1×%2像素，打印时照片框至少需要%3×%4像素"_s.arg(s.photoPixels.width())
                .arg(s.photoPixels.height())
                .arg(PhotoPixelsNeeded.width())
                .arg(PhotoPixelsNeeded.height()));
    return {};
}

// Every editor whose field check is one of the three date kinds, then the counting-date editor,
// which dateReads reads its own way.
QList<int> dateEditors()
{
    QList<int> editors;
    for (int e = 0; e < FieldMap::EditorCount; ++e) {
        const FieldMap::Check kind = FieldMap::field(e).check;
        if (kind == FieldMap::Check::Date || kind == FieldMap::Check::SigningDate ||
            kind == FieldMap::Check::ReportingDate)
            editors << e;
    }
    return editors << AgesCountedAtEditor;
}

// Each fixed relative's birth editor, then the other-family field, which relativeBirth handles as
// a list.
QList<int> relativeBirths()
{
    QList<int> editors;
    for (int n = 0; n < RelativeCount; ++n)
        editors << RelativeBirth(n);
    return editors << OtherFamilyEditor;
}

} // namespace

QString severityText(Severity severity)
{
    return severity == Severity::Error ? u"错误"_s : u"提醒"_s;
}

QString valueOf(const Subject &subject, int editor)
{
    // Editors within EditorCount are texts; any other goes through FieldMap::itemOf to items, and
    // one with no item reads as empty.
    if (editor >= 0 && editor < FieldMap::EditorCount)
        return subject.texts[editor];
    const int item = FieldMap::itemOf(editor);
    return item >= 0 ? subject.items[item] : QString();
}

QString itemLabel(int editor)
{
    if (editor == PhotoEditor)
        return FieldMap::PhotoField;
    const FieldMap::Field &field = FieldMap::field(editor);
    // A relatives' field is named with its relative counted from 1: editors FirstRelative to
    // FirstRelative + 4 belong to 家庭成员1.
    if (field.section == FieldMap::Section::Relations)
        return u"家庭成员%1的%2"_s.arg((editor - FirstRelative) / RelativeFields + 1)
            .arg(field.label);
    return field.label;
}

void countShared(const QList<Subject> &persons, Context &context)
{
    // Starts from empty counts, so calling again after an edit recounts rather than adds; id
    // numbers are upper-cased as idShared reads them.
    context.idNumbers.clear();
    context.nameAndBirth.clear();
    for (const Subject &s : persons) {
        if (const QString number = valueOf(s, IdEditor).toUpper(); !number.isEmpty())
            ++context.idNumbers[number];
        if (const QString key = nameAndBirthKey(s); !key.isEmpty())
            ++context.nameAndBirth[key];
    }
}

const QList<Rule> &rules()
{
    using enum Severity;
    // Built once, on the first call; the table's order is the order in which check() reports a
    // subject's findings.
    static const QList<Rule> table{
        {u"required"_s,
         Error,
         {Name, Sex, Birth, Nation, NativePlace, BirthPlace, Status, Post, Resume, PhotoEditor},
         required},
        {u"id.checkdigit"_s, Error, {IdEditor}, idCheckDigit},
        {u"id.birth"_s, Error, {IdEditor}, idBirth},
        {u"id.sex"_s, Error, {IdEditor}, idSex},
        {u"id.shared"_s, Error, {IdEditor}, idShared},
        {u"date.reads"_s, Error, dateEditors(), dateReads},
        {u"date.family"_s, Error, {OtherFamilyEditor}, otherFamilyDates},
        {u"date.party18"_s, Error, {PartyDate}, partyAge},
        {u"date.work16"_s, Error, {WorkDate}, workAge},
        {u"date.relatives"_s, Notice, relativeBirths(), relativeBirth},
        {u"resume.lines"_s, Error, {Resume}, resumeLines},
        {u"resume.sequence"_s, Error, {Resume}, resumeSequence},
        {u"resume.open"_s, Error, {Resume}, resumeOpen},
        {u"resume.start16"_s, Error, {Resume}, resumeStart},
        {u"resume.fits"_s, Notice, {Resume}, resumeFits},
        {u"agescountedat"_s, Notice, {AgesCountedAtEditor}, agesCountedAt},
        {u"formfiller"_s, Notice, {FormFillerEditor}, required},
        {u"photo.size"_s, Notice, {PhotoEditor}, photoSize},
        {u"long.nearlimit"_s, Notice, FieldMap::longEditors(), nearLimit},
        {u"import.cut"_s, Notice, {CustomField(0), CustomField(1), CustomField(2)}, cutOnImport},
        {u"duplicate"_s, Notice, {Name}, sameNameAndBirth},
    };
    return table;
}

void check(const Subject &subject, const Context &context, QList<Finding> &findings)
{
    // Appends to findings without clearing them, one finding per problem text, carrying the
    // subject's position and name, the editor, the rule's key and severity and the field's current
    // value.
    for (const Rule &rule : rules())
        for (const int editor : rule.editors)
            for (const QString &text : rule.check(subject, editor, context))
                findings.append({subject.position, subject.texts[Name], editor, rule.severity,
                                 rule.key, valueOf(subject, editor), text});
}

} // namespace CheckRules
