#include "logic/exchange/ExchangeMap.h"

#include "logic/records/FieldChecks.h"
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
    // Fills its editor; a second element of the same editor with other text becomes an extra.
    Field,
    Date,
    // No field: an extra (parts with the same label make one extra).
    Extra,
    // No field, and nothing a person's record keeps: only noted.
    Noted,
};

struct Element
{
    QString name;
    int editor;
    Kind kind;
    // As the user reads it, in notes and as the custom field's name.
    QString label;
    // The part of a shared label ("在职教育": 学历, 学位, ...).
    QString part;
};

// The one table between the elements of Person and the program's fields.
// Extras claim the custom fields in this order.
const QList<Element> &elements()
{
    static const QList<Element> table{
        {u"XingMing"_s, 0, Kind::Field, u"姓名"_s, {}},
        {u"XingBie"_s, 1, Kind::Field, u"性别"_s, {}},
        {u"ChuShengNianYue"_s, 2, Kind::Date, u"出生年月"_s, {}},
        {u"MinZu"_s, 3, Kind::Field, u"民族"_s, {}},
        {u"JiGuan"_s, 4, Kind::Field, u"籍贯"_s, {}},
        {u"ChuShengDi"_s, 7, Kind::Field, u"出生地"_s, {}},
        {u"RuDangShiJian"_s, 5, Kind::Date, u"入党时间"_s, {}},
        {u"CanJiaGongZuoShiJian"_s, 8, Kind::Date, u"参加工作时间"_s, {}},
        {u"JianKangZhuangKuang"_s, 6, Kind::Field, u"健康状况"_s, {}},
        {u"QuanRiZhiJiaoYu_XueLi"_s, 9, Kind::Field, u"全日制教育学历"_s, {}},
        // 学位或专业技术职务 holds a degree or a title: the degree first.
        {u"QuanRiZhiJiaoYu_XueWei"_s, DegreeEditor, Kind::Field, u"全日制教育学位"_s, {}},
        {u"ZhuanYeJiShuZhiWu"_s, DegreeEditor, Kind::Field, u"专业技术职务"_s, {}},
        {u"QuanRiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s,
         SchoolEditor,
         Kind::Field,
         u"全日制教育毕业院校系及专业"_s,
         {}},
        {u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s,
         SchoolEditor,
         Kind::Field,
         u"全日制教育学位毕业院校系及专业"_s,
         {}},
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
        {u"ShenFenZheng"_s, -1, Kind::Extra, u"身份证号"_s, {}},
        {u"ZaiZhiJiaoYu_XueLi"_s, -1, Kind::Extra, u"在职教育"_s, u"学历"_s},
        {u"ZaiZhiJiaoYu_XueWei"_s, -1, Kind::Extra, u"在职教育"_s, u"学位"_s},
        {u"ZaiZhiJiaoYu_XueLi_BiYeYuanXiaoXi"_s, -1, Kind::Extra, u"在职教育"_s,
         u"毕业院校系及专业"_s},
        {u"ZaiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s, -1, Kind::Extra, u"在职教育"_s,
         u"学位毕业院校系及专业"_s},
        {u"JiSuanNianLingShiJian"_s, -1, Kind::Noted, u"计算年龄时间"_s, {}},
        {u"TianBiaoRen"_s, -1, Kind::Noted, u"填表人"_s, {}},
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

int limitOf(int editor)
{
    return FieldMap::isLong(editor) ? FieldMap::LongTextLimit : FieldMap::ShortTextLimit;
}

// The label of what editor's field could not keep of an element's text.
QString overflowLabel(const QString &label, int editor)
{
    return u"%1（超出%2字的部分）"_s.arg(label).arg(limitOf(editor));
}

// What editor's field keeps of text, and the rest. A line break or a
// character of two code units is not cut in two.
std::pair<QString, QString> cutToField(int editor, const QString &text)
{
    QString kept = FieldMap::isLong(editor) ? LongText::join(LongText::split(text))
                                            : text.left(FieldMap::ShortTextLimit);
    if (kept.size() < text.size() &&
        ((kept.endsWith(u'\r') && text.at(kept.size()) == u'\n') || kept.back().isHighSurrogate()))
        kept.chop(1);
    return {kept, text.mid(kept.size())};
}

bool looksLikeDegree(const QString &text)
{
    for (const QString &word : {u"学士"_s, u"硕士"_s, u"博士"_s, u"学位"_s}) {
        if (text.contains(word))
            return true;
    }
    return false;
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
    QStringList noted;
    QSet<int> filled;

    for (const Element &element : elements()) {
        const QString value = form.fields.value(element.name).trimmed();
        if (value.isEmpty())
            continue;
        switch (element.kind) {
        case Kind::Noted:
            noted << u"%1“%2”"_s.arg(element.label, quoted(value));
            break;
        case Kind::Extra: {
            const QString part = element.part.isEmpty() ? value : element.part + PartLabel + value;
            auto same = std::find_if(result.extras.begin(), result.extras.end(),
                                     [&](const Extra &e) { return e.label == element.label; });
            if (same == result.extras.end())
                result.extras << Extra{element.label, part};
            else
                same->text += PartSeparator + part;
            break;
        }
        case Kind::Date:
        case Kind::Field: {
            QString text =
                element.kind == Kind::Date ? checkedDate(value, element.label, notes) : value;
            if (text.isEmpty())
                break;
            if (filled.contains(element.editor)) {
                if (person.texts[element.editor] != text)
                    overflow << Extra{element.label, text};
                break;
            }
            auto [kept, rest] = cutToField(element.editor, text);
            if (!rest.isEmpty())
                overflow << Extra{overflowLabel(element.label, element.editor), rest};
            person.texts[element.editor] = kept;
            filled.insert(element.editor);
            keepIfAccepted(person, element.editor, element.label, notes);
            break;
        }
        }
    }
    if (!noted.isEmpty())
        notes << u"%1没有对应的栏目，未导入"_s.arg(noted.join(u"、"_s));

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
            others << values.join(MemberSeparator);
        }
    }
    result.extras += overflow;
    if (!others.isEmpty())
        result.extras << Extra{FamilyExtra, others.join(u"\r\n"_s)};
    person.photo = form.photo;

    // Kept as they are: the user decides what to write instead.
    QStringList rare;
    for (int i : FieldMap::editorsInOrder()) {
        if (const QString found = outsideGbk(person.texts[i]); !found.isEmpty())
            rare << u"%1“%2”"_s.arg(FieldMap::field(i).label, found);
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
                  const QDate &today)
{
    Lrmx::Form form;
    const auto &texts = person.texts;
    bool degreeWritten = false;
    for (const Element &element : elements()) {
        if (element.editor < 0)
            continue;
        const QString &text = texts[element.editor];
        if (text.isEmpty())
            continue;
        QString value = element.kind == Kind::Date ? Lrmx::fileDate(text) : text;
        if (element.editor == DegreeEditor) {
            const bool degree = looksLikeDegree(text);
            if ((element.name == u"QuanRiZhiJiaoYu_XueWei"_s) != degree)
                continue;
            degreeWritten = degree;
        } else if (element.name == u"QuanRiZhiJiaoYu_XueWei_BiYeYuanXiaoXi"_s) {
            if (!degreeWritten)
                continue;
        } else if (form.fields.contains(element.name)) {
            continue;
        }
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

    // Custom fields an import filled go back where they came from.
    for (int k = 0; k < 3; ++k) {
        const QString name = customNames[k].trimmed();
        const QString &value = texts[CustomValue[k]];
        if (name.isEmpty() || value.isEmpty())
            continue;
        if (name == FamilyExtra) {
            for (const QString &line : value.split(u"\r\n"_s)) {
                const QStringList values = line.split(MemberSeparator);
                if (values.size() != 5)
                    continue;
                QHash<QString, QString> member;
                for (int c = 0; c < 5; ++c)
                    member.insert(Lrmx::familyFields().at(c), c == RelationDateColumn
                                                                  ? Lrmx::fileDate(values.at(c))
                                                                  : values.at(c));
                while (form.family.size() < RelationRows)
                    form.family << QHash<QString, QString>();
                form.family << member;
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
    form.fields.insert(u"JiSuanNianLingShiJian"_s, today.toString(u"yyyyMMdd"_s));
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
