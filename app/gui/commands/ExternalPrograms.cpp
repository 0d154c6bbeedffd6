/*
 * Builds the left pane's 自定义 section, three rows of label, path box and browse button for the word
 * processor, spreadsheet and web editor, and sends the report page to the browser or to one of
 * those programs. The Rows table drives everything by row index 0 to 2: pane buttons 13 to 15 and
 * toolbar buttons WordProcessor to WebEditor map to rows by subtraction. A chosen path goes both
 * into its box and into the settings; fillFromSettings loads the boxes from the settings.
 * startProgram and openUrl default to QProcess::startDetached and QDesktopServices::openUrl and
 * may be replaced.
 */
#include "gui/commands/ExternalPrograms.h"

#include "gui/application/ReportMaker.h"
#include "gui/assistant/AboutPanel.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
// Pane button of row 0: row = paneButton − 13, so 15 gives row 2.
constexpr int FirstBrowseButton = 13;

// One row: the program name used in messages, the label, the settings key, and the browse dialog's
// title and filter.
struct Row
{
    const char16_t *program;
    const char16_t *label;
    const char16_t *setting;
    const char16_t *title;
    const char16_t *filter;
};

// The dialog offers the usual programs of a Linux desktop first and any
// file after them: the executable bit cannot be told from a name.
const Row Rows[3] = {
    {u"Word", u"Word软件定位", u"Word", u"浏览Word或兼容HTML格式的常用字处理软件便于与其协作",
     u"Word(lowriter;soffice;abiword)|lowriter;soffice;abiword|所有程序(*)|*"},
    {u"Excel", u"Excel软件定位", u"Excel",
     u"浏览Excel或兼容HTML格式的常用电子表格处理软件便于与其协作",
     u"Excel(localc;soffice;gnumeric)|localc;soffice;gnumeric|所有程序(*)|*"},
    {u"FrontPage", u"FrontPage软件定位", u"FrontPage",
     u"浏览FrontPage或其他常用Web页制作软件便于与其协作",
     u"FrontPage(bluefish;seamonkey)|bluefish;seamonkey|所有程序(*)|*"},
};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}
} // namespace

const QString ExternalPrograms::SentMessage =
    u"已经发送了文件，您是否收到？如果出了问题，请检查左窗格的“自定义”的设置。"_s;
const QString ExternalPrograms::BrowserFailedMessage =
    u"无法用浏览器打开报表，报表没有发送出去。请检查系统是否设置了默认的浏览器。"_s;
const QString ExternalPrograms::RecordedMessage = u"已经记录下您所做的更改，它已经立即生效了。"_s;
const QString ExternalPrograms::HelpMessage = u"欢迎查阅帮助系统。"_s;

ExternalPrograms::ExternalPrograms(const Surroundings &around, QObject *parent)
    : QObject(parent), startProgram([](const QString &program, const QStringList &arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_dialogs(around.dialogs), m_speaker(around.speaker)
{
    QFrame *section = around.leftPane.addSection(u"自定义"_s, u"自定义——关联Office>>>"_s,
                                                 PaneSection::Office, 1900);
    constexpr int RowPixels = 42;
    constexpr int ButtonWidth = 56;
    // Leaves 10 px on the left, the button's width and 12 px for the 6 px gap and 6 px right
    // margin: a 200 px section gives a 122 px box and a button from 138 to 194.
    const int boxWidth = section->width() - 10 - ButtonWidth - 12;
    for (int row = 0; row < 3; ++row) {
        // Rows are 42 px apart; the box and button sit 17 px below the row's label.
        const int top = row * RowPixels;
        auto *label = new QLabel(text(Rows[row].label), section);
        label->setGeometry(10, top, section->width() - 20, PaneSections::RowHeight);
        auto *box = new QLineEdit(section);
        // The boxes are numbered 2 to 4, the buttons 13 to 15.
        nameWidget(box, u"RichTextBox左窗格(%1)"_s.arg(row + 2), text(Rows[row].label));
        box->setGeometry(10, top + 17, boxWidth, 20);
        label->setBuddy(box);
        const int paneButton = FirstBrowseButton + row;
        auto *button =
            new FlatButton(u"SmartNetButton按钮(%1)"_s.arg(paneButton), u"浏览...  "_s, section);
        button->setFocusFaceColours();
        button->setGeometry(10 + boxWidth + 6, top + 17, ButtonWidth, 20);
        // Each button's pane command calls browse with its own number.
        around.paneCommands.add(paneButton, button, [this, paneButton] { browse(paneButton); });
        m_boxes[row] = box;
        m_browse[row] = button;
    }
}

void ExternalPrograms::fillFromSettings()
{
    for (int row = 0; row < 3; ++row)
        m_boxes[row]->setText(Settings::read(text(Rows[row].setting)));
}

void ExternalPrograms::browse(int paneButton)
{
    const int row = paneButton - FirstBrowseButton;
    // A number outside 13 to 15 is ignored.
    if (row < 0 || row > 2)
        return;
    const DialogService::Result chosen = m_dialogs.show(
        {.title = text(Rows[row].title), .filter = text(Rows[row].filter), .fileName = QString()});
    // A cancelled dialog leaves the box and the setting unchanged.
    if (chosen.fileName.isEmpty())
        return;
    // The box is updated along with the setting, so the next sendReport, which reads the box, uses
    // the new path.
    m_boxes[row]->setText(chosen.fileName);
    Settings::write(text(Rows[row].setting), chosen.fileName);
    m_speaker.say(RecordedMessage, Animation::记录);
}

QString ExternalPrograms::runnable(const QString &boxText)
{
    if (boxText.isEmpty())
        return QString();
    // A name without a slash is looked up on the search path; one with a slash must be an existing
    // executable file, so "soffice" is searched and "/usr/bin/soffice" is checked directly.
    if (!boxText.contains(u'/'))
        return QStandardPaths::findExecutable(boxText);
    const QFileInfo file(boxText);
    return file.isFile() && file.isExecutable() ? boxText : QString();
}

QString ExternalPrograms::notStartedMessage(int row, const QString &boxText)
{
    const Row &named = Rows[row];
    const QString where = u"请在左窗格“自定义——关联Office”的“%1”中"_s.arg(text(named.label));
    // A blank or whitespace-only box asks for a program to be chosen; any other text is named as a
    // program that could not be started.
    if (boxText.trimmed().isEmpty())
        return u"还没有指定%1软件，报表没有发送出去。"_s.arg(text(named.program)) + where +
               u"选择它。"_s;
    return u"无法启动%1软件“%2”，报表没有发送出去。"_s.arg(text(named.program), boxText) + where +
           u"检查它的位置。"_s;
}

void ExternalPrograms::sendReport(int button)
{
    const QString page = ReportMaker::pagePath();
    if (button == ToolButton::Browser) {
        if (!openUrl(QUrl::fromLocalFile(page))) {
            m_speaker.say(BrowserFailedMessage, Animation::惊叹);
            return;
        }
    } else if (button >= ToolButton::WordProcessor && button <= ToolButton::WebEditor) {
        // Relies on WordProcessor to WebEditor being consecutive and in row order.
        const int row = button - ToolButton::WordProcessor;
        const QString boxText = m_boxes[row]->text();
        const QString program = runnable(boxText);
        // Neither a name that finds no program nor a failed start sends anything.
        if (program.isEmpty() || !startProgram(program, {page})) {
            m_speaker.say(notStartedMessage(row, boxText), Animation::惊叹);
            return;
        }
    } else {
        // Any other button does nothing and says nothing.
        return;
    }
    m_speaker.say(SentMessage, Animation::注意);
}

QString ExternalPrograms::helpFile()
{
    return AppDir::shippedDataDir() + u"/help/index.html"_s;
}

void ExternalPrograms::showHelp()
{
    // The welcome is said whatever openUrl returns.
    openUrl(QUrl::fromLocalFile(helpFile()));
    m_speaker.say(HelpMessage, Animation::查阅);
}

void ExternalPrograms::openWebSite()
{
    // The web site opens without any balloon.
    openUrl(AboutPanel::WebSite);
}
