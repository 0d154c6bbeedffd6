#include "logic/exchange/ExchangeMap.h"

#include "logic/records/DegreeTitle.h"
#include "logic/records/FamilyMembers.h"
#include "logic/records/FieldChecks.h"
#include "logic/records/IdentityNumber.h"
#include "logic/records/LongText.h"
#include "logic/records/PhotoBytes.h"

#include <QSet>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace ExchangeMap {

namespace {

// Editors of the three custom fields: value k at CustomValue[k], its name beside it.
constexpr int CustomValue[3] = {60, 62, 64};
constexpr int DegreeEditor = 10;
constexpr int SchoolEditor = 11;
constexpr int RelationRows = 6;

enum class Kind {
    // Fills its editor; a second element of the same editor with other text
    // becomes an extra unless the element has an exchange item of its own.
    Field,
    // A full date.
    Date,
    // A date the file writes as year and month only (197812); read like a
    // Date, a day that a file gives is kept.
    YearMonth,
    // Fills its exchange item only.
    Item,
};

using ExchangeItems::Item;

struct Element
{
    QString name;
    int editor;
    Kind kind;
    // As the user reads it, in notes and as the custom field's name an
    // earlier import gave it.
    QString label;
    // The part of a shared label ("在职教育": 学历, 学位, ...), as earlier
    // imports wrote it into a custom field.
    QString part;
    // The exchange item that keeps the element whole; -1 when none does.
    int item = -1;
};

// The one table between the elements of Person and the program's fields.
const QList<Element> &elements()
{
    static const QList<Element> table{
        {u"XingMing"_s, 0, Kind::Field, u"姓名"_s, {}},
        {u"XingBie"_s, 1, Kind::Field, u"性别"_s, {}},
        {u"ChuShengNianYue"_s, 2, Kind::YearMonth, u"出生年月"_s, {}},
        {u"MinZu"_s, 3, Kind::Field, u"民族"_s, {}},
        {u"JiGuan"_s, 4, Kind::Field, u"籍贯"_s, {}},
        {u"ChuShengDi"_s, 7, Kind::Field, u"出生地"_s, {}},
        {u"RuDangShiJian"_s, 5, Kind::YearMonth, u"入党时间"_s, {}},
        {u"CanJiaGongZuoShiJian"_s, 8, Kind::YearMonth, u"参加工作时间"_s, {}},
        {u"JianKangZhuangKuang"_s, 6, Kind::Field, u"健康状况"_s, {}},
        {u"QuanRiZhiJiaoYu_XueLi"_s, 9, Kind::Field, u"全日制教育学历"_s, {}},
        // 学位或专业技术职务 holds a degree or a title: the degree first.
        {u"QuanRiZhiJiaoYu_XueWei"_s,
         DegreeEditor,
         Kind::Field,
         u"全日制教育学位"_s,
         {},
         Item::FullTimeDegree},
        {u"ZhuanYeJiShuZhiWu"_s,
         DegreeEditor,
         Kind::Field,
         u"专业技术职务"_s,
         {},
         Item::ProfessionalTitle},
        {u"QuanRiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s,
         SchoolEditor,
         Kind::Field,
         u"全日制教育毕业院校系及专业"_s,
         {}},
        {u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s,
         SchoolEditor,
         Kind::Field,
         u"全日制教育学位毕业院校系及专业"_s,
         {},
         Item::FullTimeDegreeSchool},
        {u"ShuXiZhuanYeYouHeZhuanChang"_s, 16, Kind::Field, u"熟悉专业有何专长"_s, {}},
        {u"XianRenZhiWu"_s, 17, Kind::Field, u"现任职务"_s, {}},
        {u"NiRenZhiWu"_s, 18, Kind::Field, u"拟任职务"_s, {}},
        {u"NiMianZhiWu"_s, 19, Kind::Field, u"拟免职务"_s, {}},
        {u"JianLi"_s, 20, Kind::Field, u"简历"_s, {}},
        {u"JiangChengQingKuang"_s, 21, Kind::Field, u"奖惩情况"_s, {}},
        {u"NianDuKaoHeJieGuo"_s, 22, Kind::Field, u"年度考核结果"_s, {}},
        {u"RenMianLiYou"_s, 23, Kind::Field, u"任免理由"_s, {}},
        {u"ChengBaoDanWei"_s, 54, Kind::Field, u"呈报单位"_s, {}},
        {u"TianBiaoShiJian"_s, 57, Kind::Date, u"填表时间"_s, {}},
        {u"ShenFenZheng"_s, -1, Kind::Item, u"身份证号"_s, {}, Item::IdNumber},
        {u"ZaiZhiJiaoYu_XueLi"_s, -1, Kind::Item, u"在职教育"_s, u"学历"_s,
         Item::InServiceEducation},
        {u"ZaiZhiJiaoYu_XueWei"_s, -1, Kind::Item, u"在职教育"_s, u"学位"_s, Item::InServiceDegree},
        {u"ZaiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s, -1, Kind::Item, u"在职教育"_s,
         u"毕业院校系及专业"_s, Item::InServiceEducationSchool},
        {u"ZaiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s, -1, Kind::Item, u"在职教育"_s,
         u"学位毕业院校系及专业"_s, Item::InServiceDegreeSchool},
        {u"JiSuanNianLingShiJian"_s, -1, Kind::Item, u"计算年龄时间"_s, {}, Item::AgesCountedAt},
        {u"TianBiaoRen"_s, -1, Kind::Item, u"填表人"_s, {}, Item::FormFiller},
    };
    return table;
}

// Editors of relation row n (0-based) by family element: 称谓, 姓名, 出生日期,
// 政治面貌, 工作单位及职务.
std::array<int, 5> relationEditors(int row)
{
    const int b = 5 * row;
    return {25 + b, 24 + b, 26 + b, 27 + b, 28 + b};
}
constexpr int RelationDateColumn = 2;

const QString FamilyExtra = u"其他家庭成员"_s;
// Separates a member's five texts in the family extra; kept where a text is empty.
const QString MemberSeparator = u"，"_s;
const QString PartSeparator = u"；"_s;
const QString PartLabel = u"："_s;

// The custom field's name for what editor's short field could not keep of
// an element's text. A long field's is the name earlier versions gave what
// went beyond the 508 characters they kept: documents still have them.
QString overflowLabel(const QString &label, int editor)
{
    return u"%1（超出%2字的部分）"_s.arg(label).arg(
        FieldMap::isLong(editor) ? FieldMap::LongTableLimit : FieldMap::ShortTextLimit);
}

// What a long field could not keep of an element's text, said as left out:
// the field holds as much as the form's longest texts.
QString longOverflowNote(const QString &label, const QString &rest)
{
    return u"%1超出%2字的部分“%3”未导入"_s.arg(label)
        .arg(FieldMap::LongTextLimit)
        .arg(quoted(rest));
}

// What editor's field keeps of text, and the rest. A line break or a
// character of two code units is not cut in two, and a long text keeps whole
// lines when it has a line break to end on: a résumé line cut in two would
// leave a stray "1" of "1995.09" at the end of the approval form's 简历.
std::pair<QString, QString> cutToField(int editor, const QString &text)
{
    QString kept =
        FieldMap::isLong(editor) ? LongText::fitting(text) : text.left(FieldMap::ShortTextLimit);
    if (kept.size() < text.size() &&
        ((kept.endsWith(u'\r') && text.at(kept.size()) == u'\n') || kept.back().isHighSurrogate()))
        kept.chop(1);
    if (FieldMap::isLong(editor) && kept.size() < text.size() && text.at(kept.size()) != u'\r' &&
        text.at(kept.size()) != u'\n') {
        if (const qsizetype lineEnd = kept.lastIndexOf(u'\n'); lineEnd >= 0)
            kept.truncate(lineEnd + 1);
    }
    return {kept, text.mid(kept.size())};
}

QString checkedDate(const QString &value, const QString &label, QStringList &notes)
{
    const auto date = Lrmx::programDate(value);
    if (!date) {
        notes << u"%1“%2”不是能识别的日期，未导入"_s.arg(label, quoted(value.trimmed()));
        return QString();
    }
    return *date;
}

// Leaves out a text the field's check would refuse: the person could not be
// left with it.
void keepIfAccepted(Person &person, int editor, const QString &label, QStringList &notes)
{
    QString &text = person.texts[editor];
    if (FieldChecks::passes(editor, text))
        return;
    notes << u"%1“%2”不合“%3”栏目的要求，未导入"_s.arg(label, quoted(text),
                                                       FieldMap::field(editor).label);
    text.clear();
}

} // namespace

QString elementOf(int editor)
{
    for (const Element &element : elements()) {
        if (element.editor == editor)
            return element.name;
    }
    return QString();
}

Imported fromForm(const Lrmx::Form &form)
{
    Imported result;
    Person &person = result.person;
    QStringList &notes = result.notes;
    QList<Extra> overflow;
    QSet<int> filled;

    for (const Element &element : elements()) {
        const QString value = form.fields.value(element.name).trimmed();
        if (value.isEmpty())
            continue;
        if (element.item >= 0)
            person.items[element.item] = value;
        if (element.kind == Kind::Item)
            continue;
        const bool keptWhole = element.item >= 0;
        QString text =
            element.kind != Kind::Field ? checkedDate(value, element.label, notes) : value;
        if (text.isEmpty())
            continue;
        if (filled.contains(element.editor)) {
            if (person.texts[element.editor] != text && !keptWhole)
                overflow << Extra{element.label, text};
            continue;
        }
        auto [kept, rest] = cutToField(element.editor, text);
        if (!rest.isEmpty() && !keptWhole) {
            if (FieldMap::isLong(element.editor))
                notes << longOverflowNote(element.label, rest);
            else
                overflow << Extra{overflowLabel(element.label, element.editor), rest};
        }
        person.texts[element.editor] = kept;
        filled.insert(element.editor);
        keepIfAccepted(person, element.editor, element.label, notes);
    }

    // Kept as received, for the user to put right: the record check points
    // it out before the person is left.
    if (const QString &number = person.items[Item::IdNumber]; !IdentityNumber::passes(number))
        notes << u"身份证号“%1”不是正确的身份证号码，照原样导入，请核对"_s.arg(quoted(number));

    QStringList others;
    for (qsizetype n = 0; n < form.family.size(); ++n) {
        const QHash<QString, QString> &member = form.family.at(n);
        QStringList values;
        bool any = false;
        for (int c = 0; c < 5; ++c) {
            QString value = member.value(Lrmx::familyFields().at(c)).trimmed();
            if (c == RelationDateColumn && !value.isEmpty())
                value = checkedDate(value, u"家庭成员%1的出生日期"_s.arg(n + 1), notes);
            any = any || !value.isEmpty();
            values << value;
        }
        if (!any)
            continue;
        if (n < RelationRows) {
            const auto editors = relationEditors(int(n));
            for (int c = 0; c < 5; ++c) {
                const QString label =
                    u"家庭成员%1的%2"_s.arg(n + 1).arg(FieldMap::field(editors[c]).label);
                auto [kept, rest] = cutToField(editors[c], values.at(c));
                if (!rest.isEmpty())
                    overflow << Extra{overflowLabel(label, editors[c]), rest};
                person.texts[editors[c]] = kept;
                keepIfAccepted(person, editors[c], label, notes);
            }
        } else {
            for (QString &value : values)
                value.replace(FamilyMembers::ColumnSeparator, u' ')
                    .replace(u'\r', u' ')
                    .replace(u'\n', u' ');
            others << values.join(FamilyMembers::ColumnSeparator);
        }
    }
    result.extras += overflow;
    person.items[Item::OtherFamily] = others.join(FamilyMembers::LineSeparator);
    person.photo = form.photo;

    // Bounded as on open: an item of millions of characters would freeze
    // the form that shows it.
    for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
        if (const qsizetype length = ExchangeItems::fit(k, person.items[k]))
            notes << u"“%1”的%2有%3个字符，只导入了前%4个字符"_s
                         .arg(person.texts[0], ExchangeItems::name(k))
                         .arg(length)
                         .arg(ExchangeItems::limit(k));
    }

    // Kept as they are: the user decides what to write instead.
    QStringList rare;
    for (int i : FieldMap::editorsInOrder()) {
        if (const QString found = outsideGbk(person.texts[i]); !found.isEmpty())
            rare << u"%1“%2”"_s.arg(FieldMap::field(i).label, found);
    }
    for (int k = 0; k < ExchangeItems::ItemCount; ++k) {
        if (const QString found = outsideGbk(person.items[k]); !found.isEmpty())
            rare << u"%1“%2”"_s.arg(ExchangeItems::name(k), found);
    }
    for (const Extra &extra : std::as_const(result.extras)) {
        if (const QString found = outsideGbk(extra.text); !found.isEmpty())
            rare << u"%1“%2”"_s.arg(extra.label, found);
    }
    if (!rare.isEmpty())
        notes << u"%1含有 GBK 以外的字符，照原样导入，打印时可能显示不出"_s.arg(rare.join(u"、"_s));
    return result;
}

Lrmx::Form toForm(const Person &person, const std::array<QString, 3> &customNames,
                  const QDate &cutOff)
{
    Lrmx::Form form;
    const auto &texts = person.texts;
    const auto &items = person.items;
    // 学位或专业技术职务 stands in for the degree or the title item left
    // empty (a person entered before the items existed, or typed on the
    // form); 毕业院校及专业 then is the school of the degree it names.
    const bool degreeFromField = items[Item::FullTimeDegree].trimmed().isEmpty() &&
                                 DegreeTitle::isDegree(texts[DegreeEditor]);
    for (const Element &element : elements()) {
        QString value;
        const QString &text = element.editor >= 0 ? texts[element.editor] : QString();
        if (element.item == Item::FullTimeDegree) {
            value = DegreeTitle::degree(text, items[element.item]);
        } else if (element.item == Item::ProfessionalTitle) {
            value = DegreeTitle::professionalTitle(text, items[element.item]);
        } else if (element.item == Item::FullTimeDegreeSchool) {
            value = items[element.item].isEmpty() && degreeFromField ? text : items[element.item];
        } else if (element.kind == Kind::Item) {
            value = items[element.item];
        } else if (element.kind == Kind::YearMonth) {
            value = Lrmx::fileYearMonth(text);
        } else {
            value = element.kind == Kind::Date ? Lrmx::fileDate(text) : text;
        }
        if (!value.isEmpty())
            form.fields.insert(element.name, value);
    }

    int lastRow = -1;
    for (int row = 0; row < RelationRows; ++row) {
        for (int editor : relationEditors(row)) {
            if (!texts[editor].isEmpty())
                lastRow = row;
        }
    }
    for (int row = 0; row <= lastRow; ++row) {
        const auto editors = relationEditors(row);
        QHash<QString, QString> member;
        for (int c = 0; c < 5; ++c) {
            const QString &text = texts[editors[c]];
            member.insert(Lrmx::familyFields().at(c),
                          c == RelationDateColumn ? Lrmx::fileDate(text) : text);
        }
        form.family << member;
    }
    const auto addMember = [&form](const QStringList &values) {
        QHash<QString, QString> member;
        for (int c = 0; c < 5; ++c)
            member.insert(Lrmx::familyFields().at(c),
                          c == RelationDateColumn ? Lrmx::fileDate(values.at(c)) : values.at(c));
        while (form.family.size() < RelationRows)
            form.family << QHash<QString, QString>();
        form.family << member;
    };
    for (const FamilyMembers::Member &other : FamilyMembers::read(items[Item::OtherFamily]))
        addMember(QStringList(other.begin(), other.end()));

    // Custom fields an import filled go back where they came from.
    for (int k = 0; k < 3; ++k) {
        const QString name = customNames[k].trimmed();
        const QString &value = texts[CustomValue[k]];
        if (name.isEmpty() || value.isEmpty())
            continue;
        if (name == FamilyExtra) {
            for (const QString &line : value.split(u"\r\n"_s)) {
                const QStringList values = line.split(MemberSeparator);
                if (values.size() == 5)
                    addMember(values);
            }
            continue;
        }
        for (const Element &element : elements()) {
            if (element.editor >= 0 && name == overflowLabel(element.label, element.editor)) {
                form.fields[element.name] += value;
                continue;
            }
            if (element.label != name || form.fields.contains(element.name))
                continue;
            if (element.part.isEmpty()) {
                form.fields.insert(element.name, value);
                continue;
            }
            for (const QString &part : value.split(PartSeparator)) {
                if (part.startsWith(element.part + PartLabel))
                    form.fields.insert(element.name, part.mid(element.part.size() + 1));
            }
        }
    }
    if (items[Item::AgesCountedAt].isEmpty())
        form.fields.insert(u"JiSuanNianLingShiJian"_s, cutOff.toString(u"yyyyMMdd"_s));
    form.photo = PhotoBytes::asJpeg(person.photo);
    return form;
}

QString quoted(const QString &text)
{
    constexpr qsizetype Shown = 40;
    if (text.size() <= Shown)
        return text;
    const qsizetype cut = text.at(Shown - 1).isHighSurrogate() ? Shown - 1 : Shown;
    return u"%1……（共%2字）"_s.arg(text.left(cut)).arg(text.size());
}

QString outsideGbk(const QString &text)
{
    QStringEncoder whole("GBK");
    const QByteArray encoded = whole.encode(text);
    if (!whole.hasError())
        return QString();
    QString found;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || seen.contains(c))
            continue;
        seen.insert(c);
        const QString one = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(one);
        if (encoder.hasError())
            found += one;
    }
    return found;
}

} // namespace ExchangeMap
