/*
 * Turns page sizes typed in centimetres into report view control sizes in twips, refusing sizes
 * that are not numbers, too large for the work area or too small to leave a control. Width and
 * height share size(), which checks the upper limit against one margin and computes the result
 * with another. The file also maps the landscape rule to the control's orientation code, holds the
 * eight presets and keeps the last accepted page in the settings store.
 */
#include "logic/pagesetup/PageSetup.h"

#include "logic/base/Names.h"
#include "logic/base/Settings.h"
#include "logic/base/TextRules.h"

namespace PageSetup {

namespace {

// A size is acceptable when it reads wholly as a number, its control size
// without the landscape rule stays within four work-area widths, and the
// control it gives has some size at all.
Sizing size(const QString &text, double marginCm, double limitMarginCm, double workAreaWidth,
            const QString &tooLarge, const QString &tooSmall)
{
    // A text that does not read as a number fails the first test, so it is refused as too large
    // rather than too small.
    const std::optional<double> cm = TextRules::readNumber(text);
    // The limit is checked against limitMarginCm, not marginCm: a landscape height "29.7" is
    // checked on (29.7 - 4) x 567 but gives (29.7 - 2.6) x 567 = 15365.7 twips.
    if (!cm || (*cm - limitMarginCm) * PageSize::TwipsPerCm > 4 * workAreaWidth)
        return {0, tooLarge};
    // Checked after the upper limit, so a size that is both huge and unreadable never reaches
    // here. Under the landscape margin a height of 3 cm passes and gives 0.4 x 567 = 226.8 twips.
    if (*cm <= marginCm)
        return {0, tooSmall};
    // For example, width "21" gives (21 - 3) x 567 = 10206 twips.
    return {(*cm - marginCm) * PageSize::TwipsPerCm, {}};
}

} // namespace

Sizing controlWidth(const QString &widthText, double workAreaWidth)
{
    return size(widthText, 3, 3, workAreaWidth, WidthTooLarge, WidthTooSmall);
}

Sizing controlHeight(const QString &heightText, bool landscapeRule, double workAreaWidth)
{
    return size(heightText, landscapeRule ? LandscapeHeightMarginCm : 4, 4, workAreaWidth,
                HeightTooLarge, HeightTooSmall);
}

QString orientationCode(bool landscapeTicked, bool barVisible)
{
    // Only the landscape rule decides the code, so a ticked landscape box with the bar hidden
    // still gives "1".
    return landscapeRule(landscapeTicked, barVisible) ? QStringLiteral("2") : QStringLiteral("1");
}

const std::array<Preset, 8> &presets()
{
    // The entries come in pairs of one paper: upright first, then landscape with width and height
    // swapped. The keys are PresetMenuKey followed by the preset's number.
    static const std::array<Preset, 8> table{{
        {QStringLiteral("key预设页面设置1"), false, QStringLiteral("29.7"), QStringLiteral("42")},
        {QStringLiteral("key预设页面设置2"), true, QStringLiteral("42"), QStringLiteral("29.7")},
        {QStringLiteral("key预设页面设置3"), false, QStringLiteral("21"), QStringLiteral("29.7")},
        {QStringLiteral("key预设页面设置4"), true, QStringLiteral("29.7"), QStringLiteral("21")},
        {QStringLiteral("key预设页面设置5"), false, QStringLiteral("25.7"), QStringLiteral("36.4")},
        {QStringLiteral("key预设页面设置6"), true, QStringLiteral("36.4"), QStringLiteral("25.7")},
        {QStringLiteral("key预设页面设置7"), false, QStringLiteral("18.2"), QStringLiteral("25.7")},
        {QStringLiteral("key预设页面设置8"), true, QStringLiteral("25.7"), QStringLiteral("18.2")},
    }};
    return table;
}

const Preset *presetForKey(const QString &key)
{
    // The returned pointer points into the static table, so it stays valid for the rest of the
    // program.
    for (const Preset &preset : presets())
        if (preset.key == key)
            return &preset;
    return nullptr;
}

namespace {

const QString WidthKey = QStringLiteral("页面宽度");
const QString HeightKey = QStringLiteral("页面高度");
const QString LandscapeKey = QStringLiteral("页面横向");

} // namespace

KeptPage keptPage()
{
    // Landscape counts only when the stored text is exactly "1", so any other stored text reads as
    // upright.
    KeptPage page{Settings::read(WidthKey), Settings::read(HeightKey),
                  Settings::read(LandscapeKey) == QStringLiteral("1")};
    // A missing width or height discards all three kept values, the landscape flag included.
    if (page.widthText.isEmpty() || page.heightText.isEmpty())
        return {QString::number(PageSize::StartWidthCm), QString::number(PageSize::StartHeightCm),
                false};
    return page;
}

void keepPage(const KeptPage &page)
{
    // All three keys are written together, and landscape is written as "1" or "0" to match the
    // test in keptPage().
    Settings::write({{WidthKey, page.widthText},
                     {HeightKey, page.heightText},
                     {LandscapeKey, page.landscape ? QStringLiteral("1") : QStringLiteral("0")}});
}

} // namespace PageSetup
