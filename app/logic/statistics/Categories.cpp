/*
 * Sorts free field text into statistics categories using ordered rule tables matched against the
 * trimmed text. A blank text gives Unfilled, and a text no rule takes comes back as itself. The
 * rule tables and the minority set are function statics, built once on first use and shared by the
 * category functions. Bands turns rising upper bounds into band indexes and labels, and boundsFrom
 * reads those bounds from text.
 */
#include "logic/statistics/Categories.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Categories {

namespace {

// A category and the texts that fall in it, as a whole value or, where
// keywords is set, as a part of it; the first rule that takes a text counts.
struct Rule
{
    QString category;
    QStringList values;
    bool keywords = false;
};

QString byRules(const QList<Rule> &rules, const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return Unfilled;
    for (const Rule &rule : rules) {
        for (const QString &known : rule.values) {
            // The first rule holding any matching value wins, so order matters: "大学专科" reaches the
            // 大专 keywords before the 大学 ones.
            if (rule.keywords ? value.contains(known) : value == known)
                return rule.category;
        }
    }
    return value;
}

const QSet<QString> &minorityGroups()
{
    static const QSet<QString> groups = [] {
        QSet<QString> names;
        const QString list =
            u"蒙古 回 藏 维吾尔 苗 彝 壮 布依 朝鲜 满 侗 瑶 白 土家 哈尼 哈萨克 傣 黎 "
            u"傈僳 佤 畲 高山 拉祜 水 东乡 纳西 景颇 柯尔克孜 土 达斡尔 仫佬 羌 布朗 "
            u"撒拉 毛南 仡佬 锡伯 阿昌 普米 塔吉克 怒 乌孜别克 俄罗斯 鄂温克 德昂 "
            u"保安 裕固 京 塔塔尔 独龙 鄂伦春 赫哲 门巴 珞巴 基诺"_s;
        // Each space-separated name gets 族 added, so the set holds only full forms.
        for (const QString &name : list.split(u' '))
            names.insert(name + u'族');
        return names;
    }();
    return groups;
}

const QList<Rule> &partyRules()
{
    static const QList<Rule> rules = {
        {u"中共党员"_s,
         {u"中共党员"_s, u"中国共产党党员"_s, u"共产党员"_s, u"党员"_s, u"中共预备党员"_s,
          u"预备党员"_s}},
        {u"民主党派"_s,
         {u"民革"_s, u"民盟"_s, u"民建"_s, u"民进"_s, u"农工"_s, u"致公"_s, u"九三"_s, u"台盟"_s,
          u"民主党派"_s},
         true},
        {u"无党派人士"_s, {u"无党派人士"_s, u"无党派"_s}},
        {u"群众"_s, {u"群众"_s}},
    };
    return rules;
}

const QList<Rule> &educationRules()
{
    // 专科 before 大学: "大学专科" is a 大专.
    static const QList<Rule> rules = {
        {u"研究生"_s, {u"研究生"_s, u"博士"_s, u"硕士"_s}, true},
        {u"大专"_s, {u"大专"_s, u"专科"_s}, true},
        {u"大学"_s, {u"大学"_s, u"本科"_s}, true},
        {u"中专及以下"_s,
         {u"中专"_s, u"中技"_s, u"技校"_s, u"职高"_s, u"中师"_s, u"高中"_s, u"初中"_s, u"小学"_s,
          u"中等专业"_s},
         true},
    };
    return rules;
}

} // namespace

QString sex(const QString &text)
{
    static const QList<Rule> rules = {{u"男"_s, {u"男"_s}}, {u"女"_s, {u"女"_s}}};
    return byRules(rules, text);
}

QString ethnicGroup(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return Unfilled;
    if (value == u"汉"_s)
        return Han;
    // 族 is added only when the completed name is a known minority, so "回" becomes 回族 and an
    // unknown name stays as typed.
    if (!value.endsWith(u'族') && minorityGroups().contains(value + u'族'))
        return value + u'族';
    return value;
}

bool isMinority(const QString &group)
{
    return minorityGroups().contains(group);
}

QString party(const QString &text)
{
    return byRules(partyRules(), text);
}

bool isProbationaryMember(const QString &text)
{
    return text.trimmed().endsWith(u"预备党员"_s);
}

const QList<QString> &parties()
{
    static const QList<QString> list = [] {
        QList<QString> names;
        for (const Rule &rule : partyRules())
            names << rule.category;
        return names;
    }();
    return list;
}

QString education(const QString &text)
{
    return byRules(educationRules(), text);
}

const QList<QString> &educationLevels()
{
    static const QList<QString> list = {u"研究生"_s, u"大学"_s, u"大专"_s, u"中专及以下"_s};
    return list;
}

QString higherEducation(const QString &fullTime, const QString &inService)
{
    const QList<QString> &levels = educationLevels();
    const qsizetype first = levels.indexOf(fullTime);
    const qsizetype second = levels.indexOf(inService);
    // Levels run from highest to lowest, so the lower index wins: 大学 and 研究生 give 1 and 0, hence
    // 研究生. An in-service text that is no level leaves the full-time one, even when that is no
    // level either.
    if (second < 0)
        return fullTime;
    if (first < 0)
        return inService;
    return levels.at(std::min(first, second));
}

Bands::Bands(QList<int> bounds, QString unit) : m_bounds(std::move(bounds)), m_unit(std::move(unit))
{
}

int Bands::indexOf(int value) const
{
    // lower_bound finds the first bound not below value. With {35, 40}, the values 35, 36, 40 and
    // 41 fall in bands 0, 1, 1 and 2, and anything above every bound gets count() - 1.
    return int(std::lower_bound(m_bounds.begin(), m_bounds.end(), value) - m_bounds.begin());
}

QString Bands::label(int index) const
{
    if (m_bounds.isEmpty())
        return u"全部"_s;
    if (index <= 0)
        return u"%1%2及以下"_s.arg(m_bounds.first()).arg(m_unit);
    if (index >= m_bounds.size())
        return u"%1%2及以上"_s.arg(m_bounds.last() + 1).arg(m_unit);
    return u"%1-%2%3"_s.arg(m_bounds.at(index - 1) + 1).arg(m_bounds.at(index)).arg(m_unit);
}

QList<int> boundsFrom(const QString &text)
{
    QList<int> bounds;
    // Each match takes at most three digits, so "1234" reads as 123 then 4. That does not rise, so
    // the whole list is emptied.
    static const QRegularExpression number(u"\\d{1,3}"_s);
    for (auto match = number.globalMatch(text); match.hasNext();) {
        const int value = match.next().captured().toInt();
        if (!bounds.isEmpty() && value <= bounds.last())
            return {};
        bounds << value;
    }
    return bounds;
}

} // namespace Categories
