#pragma once

#include "reportview/loader/ReportView.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class FlatButton;
class ClickLabel;
class LiveLabel;
class PopupMenu;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QRadioButton;
class ScrollBar;

// The data-application view Picture视图(1): its control bar above the report
// view control. Widgets only; the report controller gives them life.
class ReportPane : public QWidget
{
    Q_OBJECT
public:
    // page is the report page the view control shows.
    ReportPane(const QString &page, QWidget *parent = nullptr);

    // Control bar Picture顶部控制栏(1).
    QFrame *controlBar = nullptr;
    // Tabs "记录表" (0) and "全局表" (1) and the panes they show.
    std::array<FlatButton *, 2> barTabs{};    // SmartNetButton控制栏切换
    std::array<QFrame *, 2> tabPanes{};       // Picture表控制
    LiveLabel *recordTemplateLabel = nullptr; // Label记录表模板
    LiveLabel *globalTemplateLabel = nullptr; // Label全局表模板
    // Pane buttons 0 to 5: browse and preset templates of either kind,
    // first page and next page.
    std::array<FlatButton *, 6> paneButtons{}; // SmartNetButton按钮
    QLineEdit *perPageBox = nullptr;           // RichTextBox全局表每页记录数
    // The roster's title; the document's name while it is blank.
    QLineEdit *titleBox = nullptr; // RichTextBox全局表标题
    static constexpr int TitleLength = 100;
    ScrollBar *personScroll = nullptr; // HScroll滚动记录
    // Step buttons "<上一条" (0) and "下一条>" (1).
    std::array<FlatButton *, 2> stepButtons{}; // SmartNetButton滚动记录
    // The position; a click reloads the editors from the current person.
    ClickLabel *positionLabel = nullptr;       // Label滚动记录
    std::array<QCheckBox *, 3> appendChecks{}; // Check追加
    // Ages are counted to this date for persons without 计算年龄时间; today
    // at every start.
    QDateEdit *cutOffBox = nullptr; // Date计算年龄截至

    // Keyword filter: the keyword, "包含" (0) / "不包含" (1), "在结果中过滤",
    // and pane button 6 that runs it.
    QLineEdit *keywordBox = nullptr;              // RichTextBox关键字过滤
    std::array<QRadioButton *, 2> keywordModes{}; // Option关键字过滤
    QCheckBox *keywordWithinResult = nullptr;     // Check关键字过滤
    FlatButton *keywordFilterButton = nullptr;
    // Field-value filter: the field name (0) and the value (1), "大于",
    // "小于", "等于", "不等于", "在结果中过滤", pane button 7 that runs it and
    // pane button 9 that offers the field names.
    std::array<QLineEdit *, 2> valueFilterBoxes{};    // RichTextBox字段值过滤
    std::array<QRadioButton *, 4> valueComparisons{}; // Option字段值过滤
    QCheckBox *valueWithinResult = nullptr;           // Check字段值过滤
    FlatButton *valueFilterButton = nullptr;
    FlatButton *fieldMenuButton = nullptr;
    // The order of the report's persons: its first and second key
    // (Combo排序(0) and (1)), 排序 that applies them, the office's list of
    // posts, and 保存此顺序到文档.
    std::array<QComboBox *, 2> sortKeys{}; // Combo排序
    FlatButton *sortButton = nullptr;      // SmartNetButton排序
    FlatButton *postListButton = nullptr;  // SmartNetButton职务顺序
    FlatButton *saveOrderButton = nullptr; // SmartNetButton保存顺序

    // Page setup: the page's width and height in centimetres (RichTextBox表宽
    // and RichTextBox表长), "横向", and pane button 8 that offers the page
    // presets.
    QLineEdit *pageWidthBox = nullptr;
    QLineEdit *pageHeightBox = nullptr;
    QCheckBox *landscapeCheck = nullptr; // Check记录表打印选项
    FlatButton *presetButton = nullptr;
    // Opens the batch output of every person's record tables.
    FlatButton *batchButton = nullptr;
    // Runs the data check over the report's persons.
    FlatButton *checkButton = nullptr;
    // Writes the report's persons as an Excel roster.
    FlatButton *workbookButton = nullptr;
    // The structure statistics of the report's persons, the upper bounds of
    // their age bands, and the way back to them from the persons of a count.
    FlatButton *statisticsButton = nullptr;
    QLineEdit *ageBandsBox = nullptr;
    FlatButton *statisticsBackButton = nullptr;
    // Writes the approval form of the person on show as a Word document.
    FlatButton *wordButton = nullptr;
    // The size of the report view control in pixels, given to it now or
    // when it is made.
    void setLumethSize(const QSize &pixels);
    QSize lumethSize() const { return m_lumethSize; }
    // "2" while "横向" is ticked and the control bar is shown, else "1".
    QString orientationCode() const;

    // Picture报表区, which holds the report view control with a margin.
    QWidget *reportArea = nullptr;
    static constexpr int PageMargin = 150;
    // The report view control Lumeth1, made on first use: its web engine
    // costs a process and memory that a session without reports never needs.
    // Null when its library cannot be loaded.
    ReportView *lumeth();
    bool hasLumeth() const { return m_lumeth != nullptr; }
    // What makes the control: the library's factory unless replaced before
    // the first report (a test stands in a failing one). Null with why set
    // when it cannot.
    using ViewFactory =
        std::function<ReportView *(const QString &page, const ReportView::Host &, QString *why)>;
    void setViewFactory(ViewFactory factory) { m_viewFactory = std::move(factory); }

signals:
    // Lumeth1's print program ended without printing.
    void printFailed(const QString &reason);
    // Lumeth1 finished loading its page (after creation or 刷新).
    void pageLoaded(bool ok);
    // The control could not be made, so no report can be shown; message
    // says so to the clerk. Once for all the attempts of one action.
    void viewUnavailable(const QString &message);
    // A link of a page whose links are followed was clicked.
    void linkFollowed(const QUrl &url);

private:
    // The control's context menu Formzdfz, with its one item that prints.
    void addLumethMenu();
    void tellUnavailable(const QString &why);

    QString m_page;
    ViewFactory m_viewFactory;
    ReportView *m_lumeth = nullptr;
    bool m_unavailableTold = false;
    PopupMenu *m_lumethMenu = nullptr;
    // Over the control until its first page has loaded.
    QPointer<QWidget> m_cover;
    QSize m_lumethSize;
};
