#pragma once

#include <QString>

#include <array>

// The arithmetic of the report page: the page size typed in centimetres
// becomes the size of the report view control and of the report pane that
// holds it, within limits; the eight page presets; the orientation code the
// control is given. All sizes are in twips (567 per centimetre).
namespace PageSetup {

// Where the report view control stands inside the report pane, and what the
// pane adds around it.
constexpr int ControlLeft = 120;
constexpr int ControlTop = 3000;
constexpr double PaneExtraWidth = 300;
constexpr double PaneExtraHeight = 2715 + 300;

// The landscape page keeps 2.6 cm of its height for margins instead of 4.
constexpr double LandscapeHeightMarginCm = 2.6;

// The outcome of a typed page width or height: the control size it gives,
// or the message that refuses it.
struct Sizing
{
    double twips = 0;
    // Empty when the size is accepted; otherwise the text for the balloon.
    QString refusal;
    bool accepted() const { return refusal.isEmpty(); }
};

inline const QString WidthTooLarge = QStringLiteral("您的页面宽度设置得太大，请适当减小数值！");
inline const QString HeightTooLarge = QStringLiteral("您的页面高度设置得太大，请适当减小数值！");
inline const QString WidthTooSmall = QStringLiteral("您的页面宽度设置得太小，请适当增大数值！");
inline const QString HeightTooSmall = QStringLiteral("您的页面高度设置得太小，请适当增大数值！");

// The control width of a page width text. The text must read wholly as a
// number (blanks around it aside); refused as too large when it does not, or
// when (width - 3) x 567 exceeds 4 x workAreaWidth; refused as too small when
// the width is 3 cm or less, which leaves no control.
Sizing controlWidth(const QString &widthText, double workAreaWidth);

// The control height of a page height text: (height - 4) x 567, or
// (height - 2.6) x 567 under the landscape rule (see landscapeRule). The
// upper limit is always taken on (height - 4) x 567 against 4 x
// workAreaWidth; a height that leaves no control is refused as too small.
Sizing controlHeight(const QString &heightText, bool landscapeRule, double workAreaWidth);

// The landscape height rule applies while the landscape box is ticked and the
// report control bar is shown.
constexpr bool landscapeRule(bool landscapeTicked, bool barVisible)
{
    return landscapeTicked && barVisible;
}

// What the report view control's Orientation is given: "2" under the
// landscape rule, otherwise "1".
QString orientationCode(bool landscapeTicked, bool barVisible);

// The report pane around a control of the given size.
constexpr double paneWidth(double controlWidth)
{
    return controlWidth + PaneExtraWidth;
}
constexpr double paneHeight(double controlHeight)
{
    return controlHeight + PaneExtraHeight;
}

struct Preset
{
    QString key;
    bool landscape;
    QString widthText;
    QString heightText;
};

// The menu entry the presets hang under.
inline const QString PresetMenuKey = QStringLiteral("key预设页面设置");

// The eight presets, 1 to 8 in menu order; preset n is presets()[n - 1].
const std::array<Preset, 8> &presets();
// The preset of a menu key, or nullptr for any other key.
const Preset *presetForKey(const QString &key);

// The page as the user last set it, kept in the settings across starts: the
// width and height texts as typed (accepted ones only) and "横向".
struct KeptPage
{
    QString widthText;
    QString heightText;
    bool landscape = false;
};
// The kept page; the start page (18.2 x 25.7 cm, upright) when none is kept.
KeptPage keptPage();
void keepPage(const KeptPage &page);

} // namespace PageSetup
