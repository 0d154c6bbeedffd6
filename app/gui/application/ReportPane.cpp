/*
 * Builds the report pane: a two-row control bar and, below it, a grey report area in which the
 * report view control is made only on the first call to lumeth(). The constructor makes every
 * control-bar widget and leaves the view unmade. lumeth() creates the view through m_viewFactory
 * and wires its callbacks so that they re-emit the pane's printFailed, pageLoaded and linkFollowed
 * signals and pop up the view's context menu. Until the first page loads, a cover widget in the
 * report area's colour hides the view. A view that cannot be made is reported through
 * viewUnavailable at most once per turn of the event loop.
 */
#include "gui/application/ReportPane.h"

#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/PopupMenu.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"
#include "logic/pagesetup/PageSetup.h"
#include "logic/records/PersonOrder.h"
#include "logic/reports/Templates.h"
#include "reportview/loader/LumethLoader.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Picture报表区 round the page.
const QColor ReportAreaColour(128, 128, 128);
// The key of the control's context menu's root entry.
const QString LumethMenuRoot = u"key"_s;

// A bold caption in a fixed dark blue, owned by parent so Qt deletes it with the pane.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(u"font-weight: bold; color: rgb(60, 60, 120);"_s);
    return label;
}

// The report view control shows the page: to a screen reader a document,
// not a filler that takes the focus.
QAccessibleInterface *reportViewFactory(const QString &className, QObject *object)
{
    // Only a widget whose accessible class name is "Lumeth" gets the Document role; returning
    // nullptr for anything else lets Qt fall back to its other factories.
    if (className == "Lumeth"_L1 && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Document);
    return nullptr;
}
} // namespace

// m_lumethSize starts as the start page's width and height in centimetres, turned into control
// twips and then pixels; the view itself is not made here, and a later setLumethSize only replaces
// the stored size until lumeth() makes it.
ReportPane::ReportPane(const QString &page, QWidget *parent)
    : QWidget(parent), m_page(page), m_viewFactory(LumethLoader::create),
      // Every run starts at the same portrait page.
      m_lumethSize(Twips::toPixels(int(PageSize::controlWidth(PageSize::StartWidthCm))),
                   Twips::toPixels(int(PageSize::controlHeight(PageSize::StartHeightCm))))
{
    // A function-local static runs its initialiser once per process, so the accessibility factory
    // is installed once however many panes are made.
    static const bool accessible = [] {
        QAccessible::installFactory(reportViewFactory);
        return true;
    }();
    // The static exists only for its side effect; Q_UNUSED keeps the compiler from warning about
    // it.
    Q_UNUSED(accessible);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    controlBar = new QFrame(this);
    nameWidget(controlBar, u"Picture顶部控制栏(1)"_s, u"报表控制栏"_s);
    fillBackground(controlBar, FlatButton::restingFace());
    // Two rows: the report's own controls above, the filters below, so that
    // neither is squeezed on a narrow screen.
    auto *rows = new QVBoxLayout(controlBar);
    rows->setContentsMargins(6, 4, 6, 4);
    auto *bar = new QHBoxLayout;
    auto *filterRow = new QHBoxLayout;
    rows->addLayout(bar);
    rows->addLayout(filterRow);

    auto *tabs = new QVBoxLayout;
    const QString tabCaptions[2] = {u"记录表"_s, u"全局表"_s};
    // Tab 0 starts with the shown face and tab 1 with the hidden face, matching tabPanes, where
    // only pane 0 starts visible.
    for (int k = 0; k < 2; ++k) {
        auto *tab =
            new FlatButton(u"SmartNetButton控制栏切换(%1)"_s.arg(k), tabCaptions[k], controlBar);
        tab->setFaceColours(k == 0 ? FlatButton::shownFace() : FlatButton::hiddenFace());
        tabs->addWidget(tab);
        barTabs[k] = tab;
    }
    bar->addLayout(tabs);

    const QString buttonCaptions[6] = {u"浏览模板...  "_s, u"预设模板  "_s, u"浏览模板...  "_s,
                                       u"预设模板  "_s,    u"重新分页  "_s, u"分页/继续分页  "_s};
    // The six pane buttons are made on the control bar first and moved below: 0 and 1 into the
    // record pane, 2 to 5 into the global pane; the number in each object name is its index here.
    for (int k = 0; k < 6; ++k) {
        paneButtons[k] =
            new FlatButton(u"SmartNetButton按钮(%1)"_s.arg(k), buttonCaptions[k], controlBar);
        paneButtons[k]->setFocusFaceColours();
    }

    for (int k = 0; k < 2; ++k) {
        auto *pane = new QFrame(controlBar);
        nameWidget(pane, u"Picture表控制(%1)"_s.arg(k), k == 0 ? u"记录表控制"_s : u"全局表控制"_s);
        pane->setVisible(k == 0);
        tabPanes[k] = pane;
        bar->addWidget(pane, 1);
    }

    // Record-table pane: the template and the report scroller.
    auto *record = new QGridLayout(tabPanes[0]);
    record->setContentsMargins(4, 0, 4, 0);
    record->addWidget(caption(u"记录表模板"_s, tabPanes[0]), 0, 0);
    recordTemplateLabel =
        new LiveLabel(u"Label记录表模板"_s, Templates::NoTemplateLabel, tabPanes[0]);
    record->addWidget(recordTemplateLabel, 0, 1, 1, 2);
    record->addWidget(paneButtons[0], 0, 3);
    record->addWidget(paneButtons[1], 0, 4);
    // Parenting the buttons to the record pane makes them hide with it when the other tab's pane
    // is shown.
    paneButtons[0]->setParent(tabPanes[0]);
    paneButtons[1]->setParent(tabPanes[0]);
    auto *scrollCaption = caption(u"滚动记录"_s, tabPanes[0]);
    record->addWidget(scrollCaption, 1, 0);
    stepButtons[0] = new FlatButton(u"SmartNetButton滚动记录(0)"_s, u"<上一条"_s, tabPanes[0]);
    stepButtons[1] = new FlatButton(u"SmartNetButton滚动记录(1)"_s, u"下一条>"_s, tabPanes[0]);
    personScroll = new ScrollBar(Qt::Horizontal, u"HScroll滚动记录"_s, u"滚动记录"_s, tabPanes[0]);
    personScroll->setMinimumWidth(160);
    // The caption's buddy is the scroll bar's holder widget, so the caption's shortcut focuses
    // that widget.
    scrollCaption->setBuddy(personScroll->holder());
    // A clickable label with the tooltip "reload the current record"; it starts empty.
    positionLabel = new ClickLabel(u"Label滚动记录"_s, QString(), tabPanes[0]);
    positionLabel->setCursor(Qt::PointingHandCursor);
    positionLabel->setToolTip(u"重新载入当前记录"_s);
    record->addWidget(stepButtons[0], 1, 1);
    record->addWidget(personScroll, 1, 2, Qt::AlignVCenter);
    record->addWidget(stepButtons[1], 1, 3);
    record->addWidget(positionLabel, 1, 4);

    // Global-table pane: the template and the paging box.
    auto *global = new QGridLayout(tabPanes[1]);
    global->setContentsMargins(4, 0, 4, 0);
    global->addWidget(caption(u"全局表模板"_s, tabPanes[1]), 0, 0);
    globalTemplateLabel =
        new LiveLabel(u"Label全局表模板"_s, Templates::NoTemplateLabel, tabPanes[1]);
    global->addWidget(globalTemplateLabel, 0, 1, 1, 2);
    for (int k = 2; k < 6; ++k)
        paneButtons[k]->setParent(tabPanes[1]);
    global->addWidget(paneButtons[2], 0, 3);
    global->addWidget(paneButtons[3], 0, 4);
    global->addWidget(caption(u"全局表分页"_s, tabPanes[1]), 1, 0);
    auto *pageRow = new QHBoxLayout;
    auto *before = new QLabel(u"本页包含"_s, tabPanes[1]);
    perPageBox = new QLineEdit(u" 5"_s, tabPanes[1]);
    nameWidget(perPageBox, u"RichTextBox全局表每页记录数"_s, u"本页包含记录数"_s);
    perPageBox->setMaximumWidth(60);
    before->setBuddy(perPageBox);
    pageRow->addWidget(before);
    pageRow->addWidget(perPageBox);
    pageRow->addWidget(new QLabel(u"条记录"_s, tabPanes[1]));
    global->addLayout(pageRow, 1, 1, 1, 2);
    global->addWidget(paneButtons[4], 1, 3);
    global->addWidget(paneButtons[5], 1, 4);
    auto *titleCaption = caption(u"标题"_s, tabPanes[1]);
    global->addWidget(titleCaption, 2, 0);
    titleBox = new QLineEdit(tabPanes[1]);
    nameWidget(titleBox, u"RichTextBox全局表标题"_s, u"花名册标题"_s);
    titleBox->setPlaceholderText(u"空白时用文档名"_s);
    // TitleLength caps how many characters the roster title may have.
    titleBox->setMaxLength(TitleLength);
    titleCaption->setBuddy(titleBox);
    global->addWidget(titleBox, 2, 1, 1, 4);

    // The keyword filter.
    auto *keyword = new QGridLayout;
    keyword->addWidget(caption(u"关键字过滤"_s, controlBar), 0, 0, 1, 3);
    keywordBox = new QLineEdit(controlBar);
    nameWidget(keywordBox, u"RichTextBox关键字过滤"_s, u"关键字"_s);
    keywordBox->setMinimumWidth(100);
    keyword->addWidget(keywordBox, 1, 0, 1, 2);
    keywordFilterButton = new FlatButton(u"SmartNetButton按钮(6)"_s, u"过滤  "_s, controlBar);
    keywordFilterButton->setFocusFaceColours();
    keyword->addWidget(keywordFilterButton, 1, 2);
    auto *keywordChoice = new QButtonGroup(controlBar);
    const QString keywordCaptions[2] = {u"包含"_s, u"不包含"_s};
    for (int k = 0; k < 2; ++k) {
        auto *option = new QRadioButton(keywordCaptions[k], controlBar);
        nameWidget(option, u"Option关键字过滤(%1)"_s.arg(k), keywordCaptions[k]);
        // The button group's ids equal the indices of keywordModes, so checkedId() gives 0 for 包含
        // and 1 for 不包含.
        keywordChoice->addButton(option, k);
        keyword->addWidget(option, 2, k);
        keywordModes[k] = option;
    }
    // Keyword mode 包含 (contains) is the starting choice.
    keywordModes[0]->setChecked(true);
    keywordWithinResult = new QCheckBox(u"在结果中过滤"_s, controlBar);
    nameWidget(keywordWithinResult, u"Check关键字过滤"_s, u"在结果中过滤"_s);
    keyword->addWidget(keywordWithinResult, 2, 2);
    filterRow->addLayout(keyword);

    // The field-value filter.
    auto *value = new QGridLayout;
    value->addWidget(caption(u"字段值过滤"_s, controlBar), 0, 0, 1, 4);
    const QString boxLabels[2] = {u"字段名"_s, u"字段值"_s};
    for (int k = 0; k < 2; ++k) {
        auto *box = new QLineEdit(controlBar);
        nameWidget(box, u"RichTextBox字段值过滤(%1)"_s.arg(k), boxLabels[k]);
        box->setPlaceholderText(boxLabels[k]);
        box->setMinimumWidth(80);
        valueFilterBoxes[k] = box;
    }
    fieldMenuButton = new FlatButton(u"SmartNetButton按钮(9)"_s, u"字段  "_s, controlBar);
    fieldMenuButton->setFocusFaceColours();
    valueFilterButton = new FlatButton(u"SmartNetButton按钮(7)"_s, u"过滤  "_s, controlBar);
    valueFilterButton->setFocusFaceColours();
    value->addWidget(valueFilterBoxes[0], 1, 0);
    value->addWidget(fieldMenuButton, 1, 1);
    value->addWidget(valueFilterBoxes[1], 1, 2);
    value->addWidget(valueFilterButton, 1, 3);
    auto *valueChoice = new QButtonGroup(controlBar);
    const QString valueCaptions[4] = {u"大于"_s, u"小于"_s, u"等于"_s, u"不等于"_s};
    auto *options = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto *option = new QRadioButton(valueCaptions[k], controlBar);
        nameWidget(option, u"Option字段值过滤(%1)"_s.arg(k), valueCaptions[k]);
        // Group ids 0 to 3 follow valueCaptions: greater, less, equal, not equal.
        valueChoice->addButton(option, k);
        options->addWidget(option);
        valueComparisons[k] = option;
    }
    // The comparison starts at 等于 (equals), id 2.
    valueComparisons[2]->setChecked(true);
    valueWithinResult = new QCheckBox(u"在结果中过滤"_s, controlBar);
    nameWidget(valueWithinResult, u"Check字段值过滤"_s, u"在结果中过滤"_s);
    options->addWidget(valueWithinResult);
    value->addLayout(options, 2, 0, 1, 4);
    filterRow->addLayout(value);

    // The order of the report's persons.
    auto *order = new QGridLayout;
    order->addWidget(caption(u"排序"_s, controlBar), 0, 0, 1, 3);
    const QString keyLabels[2] = {u"第一排序依据"_s, u"第二排序依据"_s};
    for (int k = 0; k < 2; ++k) {
        auto *box = new QComboBox(controlBar);
        // Both sort boxes list the same captions, so a combo index is read as a PersonOrder::Key
        // value.
        box->addItems(PersonOrder::keyCaptions());
        nameWidget(box, u"Combo排序(%1)"_s.arg(k), keyLabels[k]);
        order->addWidget(box, 1, k);
        sortKeys[k] = box;
    }
    // The first sort key starts at the key Name by casting the enum to its combo index; the second
    // keeps index 0.
    sortKeys[0]->setCurrentIndex(int(PersonOrder::Key::Name));
    sortButton = new FlatButton(u"SmartNetButton排序"_s, u"排序  "_s, controlBar);
    sortButton->setFocusFaceColours();
    order->addWidget(sortButton, 1, 2);
    postListButton = new FlatButton(u"SmartNetButton职务顺序"_s, u"职务顺序...  "_s, controlBar);
    postListButton->setFocusFaceColours();
    order->addWidget(postListButton, 2, 0);
    saveOrderButton =
        new FlatButton(u"SmartNetButton保存顺序"_s, u"保存此顺序到文档  "_s, controlBar);
    saveOrderButton->setFocusFaceColours();
    order->addWidget(saveOrderButton, 2, 1, 1, 2);
    filterRow->addLayout(order);
    filterRow->addStretch(1);

    // Page setup: width box, the label whose run of blanks the height box
    // covers, so that the page reads width × height, "横向" and the presets.
    auto *pageSetup = new QGridLayout;
    pageSetup->addWidget(caption(u"页面设置"_s, controlBar), 0, 0, 1, 2);
    auto *sizes = new QWidget(controlBar);
    pageWidthBox = new QLineEdit(u"18.2"_s, sizes);
    nameWidget(pageWidthBox, u"RichTextBox表宽"_s, u"页面宽度（厘米）"_s);
    auto *units = new QLabel(u"（CM）×        （CM）"_s, sizes);
    QFont unitsFont = units->font();
    // Wider blanks leave the height box room for a number such as "36.4".
    unitsFont.setWordSpacing(4);
    units->setFont(unitsFont);
    pageHeightBox = new QLineEdit(u"25.7"_s, sizes);
    nameWidget(pageHeightBox, u"RichTextBox表长"_s, u"页面高度（厘米）"_s);
    // The metrics use unitsFont, which carries the wider word spacing, so the measured offsets
    // match the label as it is drawn.
    const QFontMetrics metrics(unitsFont);
    const int boxWidth = 44;
    const int boxHeight = pageWidthBox->sizeHint().height();
    // blanksStart ends at "×", and blanksEnd also takes in the eight blanks after it.
    const int blanksStart = metrics.horizontalAdvance(u"（CM）×"_s);
    const int blanksEnd = metrics.horizontalAdvance(u"（CM）×        "_s);
    // The width box takes the first 44 pixels, and the unit label starts right after it.
    pageWidthBox->setGeometry(0, 0, boxWidth, boxHeight);
    // The label is 4 pixels wider than its text so the final "（CM）" is not clipped.
    units->setGeometry(boxWidth, 0, metrics.horizontalAdvance(units->text()) + 4, boxHeight);
    // The height box is placed over the run of blanks. For example, with blanksStart 50 and
    // blanksEnd 90, it sits at x = 44 + 50 = 94 and is 40 pixels wide.
    pageHeightBox->setGeometry(boxWidth + blanksStart, 0, blanksEnd - blanksStart, boxHeight);
    // The holder is fixed to the label's right edge plus one pixel, so the layout never stretches
    // or squeezes the hand-placed boxes.
    sizes->setFixedSize(units->geometry().right() + 1, boxHeight);
    pageSetup->addWidget(sizes, 1, 0, 1, 2);
    landscapeCheck = new QCheckBox(u"横向"_s, controlBar);
    nameWidget(landscapeCheck, u"Check记录表打印选项"_s, u"横向"_s);
    pageSetup->addWidget(landscapeCheck, 2, 0);
    presetButton = new FlatButton(u"SmartNetButton按钮(8)"_s, u"预设页面  "_s, controlBar);
    presetButton->setFocusFaceColours();
    pageSetup->addWidget(presetButton, 2, 1);
    batchButton = new FlatButton(u"SmartNetButton批量输出"_s, u"批量输出...  "_s, controlBar);
    batchButton->setFocusFaceColours();
    pageSetup->addWidget(batchButton, 3, 0, 1, 2);
    checkButton = new FlatButton(u"SmartNetButton信息校核"_s, u"信息校核...  "_s, controlBar);
    checkButton->setFocusFaceColours();
    pageSetup->addWidget(checkButton, 4, 0, 1, 2);
    workbookButton =
        new FlatButton(u"SmartNetButton导出Excel花名册"_s, u"导出Excel花名册...  "_s, controlBar);
    workbookButton->setFocusFaceColours();
    pageSetup->addWidget(workbookButton, 5, 0, 1, 2);
    wordButton = new FlatButton(u"SmartNetButton导出Word"_s, u"导出Word...  "_s, controlBar);
    wordButton->setFocusFaceColours();
    pageSetup->addWidget(wordButton, 6, 0, 1, 2);
    bar->addLayout(pageSetup);

    // Custom fields appended to either report.
    auto *append = new QVBoxLayout;
    append->addWidget(new QLabel(u"自定义字段追加"_s, controlBar));
    auto *boxes = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto *box = new QCheckBox(QString::number(k + 1), controlBar);
        nameWidget(box, u"Check追加(%1)"_s.arg(k), u"追加自定义字段%1"_s.arg(k + 1));
        boxes->addWidget(box);
        appendChecks[k] = box;
    }
    append->addLayout(boxes);
    auto *cutOffCaption = new QLabel(u"计算年龄截至"_s, controlBar);
    append->addWidget(cutOffCaption);
    // The age cut-off starts at today's date and offers a calendar popup.
    cutOffBox = new QDateEdit(QDate::currentDate(), controlBar);
    nameWidget(cutOffBox, u"Date计算年龄截至"_s, u"计算年龄截至"_s);
    cutOffBox->setDisplayFormat(u"yyyy.MM.dd"_s);
    cutOffBox->setCalendarPopup(true);
    cutOffCaption->setBuddy(cutOffBox);
    append->addWidget(cutOffBox);
    bar->addLayout(append);

    // The statistics: the way back stands beside the button, so that the
    // bar keeps its height when it shows.
    auto *statistics = new QVBoxLayout;
    auto *statisticsButtons = new QHBoxLayout;
    statisticsButton = new FlatButton(u"SmartNetButton结构统计"_s, u"结构统计  "_s, controlBar);
    statisticsButton->setFocusFaceColours();
    statisticsButtons->addWidget(statisticsButton);
    statisticsBackButton = new FlatButton(u"SmartNetButton返回统计"_s, u"返回统计  "_s, controlBar);
    statisticsBackButton->setFocusFaceColours();
    statisticsBackButton->hide();
    statisticsButtons->addWidget(statisticsBackButton);
    statistics->addLayout(statisticsButtons);
    auto *bandsCaption = new QLabel(u"年龄段上限"_s, controlBar);
    statistics->addWidget(bandsCaption);
    const QString usualBands = u"35,40,45,50,55"_s;
    ageBandsBox = new QLineEdit(usualBands, controlBar);
    nameWidget(ageBandsBox, u"RichTextBox年龄段"_s, u"年龄段上限"_s);
    // Wide enough for the usual bands and one more, so none is cut off.
    const QMargins margins = ageBandsBox->textMargins() + ageBandsBox->contentsMargins();
    // The minimum width is the width of "35,40,45,50,55,60" plus the left and right margins plus
    // 12 pixels of slack.
    ageBandsBox->setMinimumWidth(
        ageBandsBox->fontMetrics().horizontalAdvance(usualBands + u",60"_s) + margins.left() +
        margins.right() + 12);
    bandsCaption->setBuddy(ageBandsBox);
    statistics->addWidget(ageBandsBox);
    bar->addLayout(statistics);
    layout->addWidget(controlBar);

    // The page below the control bar; the view itself is as large as the
    // page and the window's view scroll bars move it.
    reportArea = new QWidget(this);
    reportArea->setObjectName(u"Picture报表区"_s);
    fillBackground(reportArea, ReportAreaColour);
    // Stretch 1 gives the report area all the height the control bar leaves.
    layout->addWidget(reportArea, 1);
}

// Makes the view on first use and returns it after that; when making fails, m_lumeth stays null,
// so every later call tries the factory again and returns nullptr if that fails too.
ReportView *ReportPane::lumeth()
{
    if (!m_lumeth) {
        QString why;
        m_lumeth = m_viewFactory(
            m_page,
            {.printFailed = [this](const QString &reason) { emit printFailed(reason); },
             .contextMenuRequested =
                 [this](const QPoint &at) {
                     // The context menu always opens at its root entry, at the point the view
                     // reports.
                     m_lumethMenu->popUp(m_lumethMenu->indexOfKey(LumethMenuRoot), at);
                 },
             .pageLoaded =
                 [this](bool ok) {
                     // The first page load removes the cover whether or not it succeeded, and
                     // pageLoaded is then re-emitted with the same flag.
                     if (m_cover)
                         m_cover->deleteLater();
                     emit pageLoaded(ok);
                 },
             .linkFollowed = [this](const QUrl &url) { emit linkFollowed(url); }},
            &why);
        // A failed load is logged with the factory's reason and told through tellUnavailable, and
        // nullptr goes back to the caller.
        if (!m_lumeth) {
            qWarning("The report view control could not be loaded: %s", qPrintable(why));
            tellUnavailable(why);
            return nullptr;
        }
        // The view becomes a child of the report area, PageMargin twips from its top-left corner,
        // with the size last given.
        m_lumeth->setParent(reportArea);
        m_lumeth->move(Twips::toPixels(PageMargin), Twips::toPixels(PageMargin));
        m_lumeth->resize(m_lumethSize);
        m_lumeth->show();
        // The pane's own background stands over the control until its first
        // page is there, never an empty web view.
        m_cover = new QWidget(m_lumeth);
        fillBackground(m_cover, ReportAreaColour);
        m_cover->setGeometry(m_lumeth->rect());
        m_cover->show();
        addLumethMenu();
    }
    return m_lumeth;
}

// Emits viewUnavailable with the reason appended to a message telling the user to reinstall.
void ReportPane::tellUnavailable(const QString &why)
{
    // One action asks for the control several times; the clerk hears of it
    // once, and again with the next action.
    if (m_unavailableTold)
        return;
    // The flag is cleared by a zero-delay timer, that is, on the next turn of the event loop, so
    // calls made in the same turn emit only once.
    m_unavailableTold = true;
    QTimer::singleShot(0, this, [this] { m_unavailableTold = false; });
    emit viewUnavailable(
        u"报表显示控件无法加载，不能显示、打印或导出报表。请重新安装本程序。（%1）"_s.arg(why));
}

void ReportPane::addLumethMenu()
{
    // The menu belongs to the view, holding a root entry with an empty parent key and one print
    // item under it.
    m_lumethMenu = new PopupMenu(PopupMenu::Kind::Popup, u"Formzdfz"_s, m_lumeth);
    m_lumethMenu->addItem(QString(), LumethMenuRoot, 0, QString());
    m_lumethMenu->addItem(LumethMenuRoot, QString(), 0, u"打印输出(&P)     "_s,
                          style()->standardIcon(QStyle::SP_FileIcon));
    // Any click on the menu prints; with m_lumeth as the context, the connection ends when the
    // view is destroyed.
    connect(m_lumethMenu, &PopupMenu::clicked, m_lumeth, [this] { m_lumeth->print(); });
}

// The size is stored so that a view made later starts at it, and the cover is resized with the
// view so it keeps hiding the view fully.
void ReportPane::setLumethSize(const QSize &pixels)
{
    m_lumethSize = pixels;
    if (m_lumeth)
        m_lumeth->resize(pixels);
    if (m_cover)
        m_cover->resize(pixels);
}

// Combines the landscape box with whether the control bar would be visible when its window is
// shown.
QString ReportPane::orientationCode() const
{
    return PageSetup::orientationCode(landscapeCheck->isChecked(),
                                      controlBar->isVisibleTo(window()));
}
