#include "gui/pagesetup/PageSetupController.h"

#include "gui/application/ReportPane.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"
#include "logic/base/TextRules.h"
#include "logic/pagesetup/PageSetup.h"
#include "logic/pagesetup/PageShift.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int PresetButton = 8;

// Twips to whole pixels, the nearest.
int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / Twips::PerPixel));
}

} // namespace

PageSetupController::PageSetupController(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts)
{
    ReportPane &pane = m_parts.pane;
    connect(pane.pageWidthBox, &QLineEdit::textChanged, this, &PageSetupController::widthChanged);
    connect(pane.pageHeightBox, &QLineEdit::textChanged, this, &PageSetupController::heightChanged);
    // Toggled, not clicked: a preset that changes the box runs the same step.
    connect(pane.landscapeCheck, &QCheckBox::toggled, this, &PageSetupController::landscapeClicked);
    // The tab switch rewrites the orientation by the rule, after the report
    // controller has shown the other group.
    for (FlatButton *tab : pane.barTabs)
        connect(tab, &FlatButton::Click, this, [this] {
            if (m_parts.pane.hasLumeth())
                m_parts.pane.lumeth()->setOrientation(m_parts.pane.orientationCode());
        });
    m_parts.paneCommands.add(PresetButton, pane.presetButton, [this] { popUpPresets(); });
    connect(&m_parts.presetMenu, &PopupMenu::clicked, this, [this](int item) {
        if (const PageSetup::Preset *preset =
                PageSetup::presetForKey(m_parts.presetMenu.keyOfIndex(item)))
            applyPreset(static_cast<int>(preset - PageSetup::presets().data()) + 1);
    });

    QFrame *section =
        m_parts.leftPane.addSection(u"页面平移"_s, u"页面平移>>>"_s, PaneSection::Shift, 900);
    const QString captions[2] = {u"向右（厘米）"_s, u"向下（厘米）"_s};
    // RichTextBox左窗格B(6) is the shift to the right, (5) the shift down.
    const int numbers[2] = {6, 5};
    QLineEdit *boxes[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto *label = new QLabel(captions[k], section);
        label->setGeometry(10, 22 * k, 90, 20);
        boxes[k] = new QLineEdit(section);
        nameWidget(boxes[k], u"RichTextBox左窗格B(%1)"_s.arg(numbers[k]), captions[k]);
        boxes[k]->setGeometry(100, 22 * k, section->width() - 110, 20);
        label->setBuddy(boxes[k]);
    }
    m_shiftRight = boxes[0];
    m_shiftDown = boxes[1];
    // Saved at once and unchecked: printing reads the text's leading number.
    connect(m_shiftRight, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_filling)
            PageShift::saveRight(text);
    });
    connect(m_shiftDown, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_filling)
            PageShift::saveDown(text);
    });
}

void PageSetupController::startUp()
{
    ReportPane &pane = m_parts.pane;
    // The page as it was left: set quietly, the control sized from it below.
    const PageSetup::KeptPage kept = PageSetup::keptPage();
    {
        const QSignalBlocker quietWidth(pane.pageWidthBox);
        const QSignalBlocker quietHeight(pane.pageHeightBox);
        const QSignalBlocker quietLandscape(pane.landscapeCheck);
        pane.pageWidthBox->setText(kept.widthText);
        pane.pageHeightBox->setText(kept.heightText);
        pane.landscapeCheck->setChecked(kept.landscape);
    }
    const double width =
        TextRules::readNumber(pane.pageWidthBox->text()).value_or(PageSize::StartWidthCm);
    const double height =
        TextRules::readNumber(pane.pageHeightBox->text()).value_or(PageSize::StartHeightCm);
    // A kept landscape page is sized as the report shows it, with its bar.
    const double controlHeight =
        kept.landscape ? (height - PageSetup::LandscapeHeightMarginCm) * PageSize::TwipsPerCm
                       : PageSize::controlHeight(height);
    pane.setLumethSize({pixels(PageSize::controlWidth(width)), pixels(controlHeight)});
    sizeView();
}

void PageSetupController::fillShiftBoxes()
{
    const RaisedFlag filling(m_filling);
    const PageShift shift = PageShift::saved();
    m_shiftDown->setText(shift.down);
    m_shiftRight->setText(shift.right);
}

void PageSetupController::sizeView()
{
    // The pane follows the control's size as the control has taken it, but
    // never narrower than its control bar needs: above a narrow page the
    // bar's buttons and boxes would otherwise lie over each other.
    const QSize control = m_parts.pane.lumethSize();
    const int width = std::max(pixels(PageSetup::paneWidth(control.width() * Twips::PerPixel)),
                               m_parts.pane.minimumSizeHint().width());
    m_parts.view.resize(width, pixels(PageSetup::paneHeight(control.height() * Twips::PerPixel)));
    m_parts.arrange();
}

void PageSetupController::widthChanged()
{
    const PageSetup::Sizing sizing =
        PageSetup::controlWidth(m_parts.pane.pageWidthBox->text(), m_parts.workAreaWidth());
    if (!sizing.accepted()) {
        m_parts.speaker.say(sizing.refusal, Animation::惊叹);
        return;
    }
    QSize control = m_parts.pane.lumethSize();
    control.setWidth(pixels(sizing.twips));
    m_parts.pane.setLumethSize(control);
    sizeView();
    keepPage();
}

void PageSetupController::heightChanged()
{
    ReportPane &pane = m_parts.pane;
    const bool landscapeRule = PageSetup::landscapeRule(
        pane.landscapeCheck->isChecked(), pane.controlBar->isVisibleTo(pane.window()));
    const PageSetup::Sizing sizing = PageSetup::controlHeight(
        pane.pageHeightBox->text(), landscapeRule, m_parts.workAreaWidth());
    if (!sizing.accepted()) {
        m_parts.speaker.say(sizing.refusal, Animation::惊叹);
        return;
    }
    QSize control = pane.lumethSize();
    control.setHeight(pixels(sizing.twips));
    pane.setLumethSize(control);
    sizeView();
    keepPage();
}

void PageSetupController::keepPage()
{
    const ReportPane &pane = m_parts.pane;
    const double area = m_parts.workAreaWidth();
    // Kept only while both boxes hold a size the page takes.
    if (!PageSetup::controlWidth(pane.pageWidthBox->text(), area).accepted() ||
        !PageSetup::controlHeight(pane.pageHeightBox->text(), false, area).accepted())
        return;
    PageSetup::keepPage(
        {pane.pageWidthBox->text(), pane.pageHeightBox->text(), pane.landscapeCheck->isChecked()});
}

void PageSetupController::setBoxText(QLineEdit *box, const QString &text)
{
    {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
    // The box's change step runs even when the text stays the same: the
    // landscape rule may have changed the size it gives.
    if (box == m_parts.pane.pageWidthBox)
        widthChanged();
    else
        heightChanged();
}

void PageSetupController::landscapeClicked()
{
    ReportPane &pane = m_parts.pane;
    if (pane.hasLumeth())
        pane.lumeth()->setOrientation(pane.orientationCode());
    const QString width = pane.pageWidthBox->text();
    setBoxText(pane.pageWidthBox, pane.pageHeightBox->text());
    setBoxText(pane.pageHeightBox, width);
}

void PageSetupController::applyPreset(int n)
{
    if (n < 1 || n > static_cast<int>(PageSetup::presets().size()))
        return;
    const PageSetup::Preset &preset = PageSetup::presets()[n - 1];
    ReportPane &pane = m_parts.pane;
    // A change of the box runs its click step first.
    pane.landscapeCheck->setChecked(preset.landscape);
    setBoxText(pane.pageWidthBox, preset.widthText);
    setBoxText(pane.pageHeightBox, preset.heightText);
}

void PageSetupController::popUpPresets()
{
    PopupMenu &menu = m_parts.presetMenu;
    menu.popUp(menu.indexOfKey(PageSetup::PresetMenuKey), QCursor::pos());
}
