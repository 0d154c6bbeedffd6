/*
 * Shows the outcome of an import in a non-modal dialog that deletes itself when closed. The
 * constructor takes a Result and builds a heading label, a two-column tree, a line giving the
 * report's location, and a button box. The tree is filled by addGroup, first with the refused
 * files and then with the changed items. The Open Report button emits openReportRequested with the
 * report path captured when the dialog is built, and Close rejects the dialog.
 */
#include "gui/commands/ImportResultWindow.h"

#include "gui/widgets/WidgetNames.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Pixel width of the file column; the reason/change column takes the rest because the last section
// stretches.
constexpr int FileColumnWidth = 180;
constexpr QSize StartSize(640, 400);

// An empty list adds no group, so a category with nothing in it leaves no caption behind. The
// caption row spans both columns.
void addGroup(QTreeWidget *list, const QString &caption,
              const QList<ImportResultWindow::Entry> &entries)
{
    if (entries.isEmpty())
        return;
    auto *group = new QTreeWidgetItem(list, {caption});
    group->setFirstColumnSpanned(true);
    for (const ImportResultWindow::Entry &entry : entries) {
        auto *line = new QTreeWidgetItem(group, {entry.file, entry.text});
        // The tooltip carries the whole text when the narrow wrapped column cannot show it all.
        line->setToolTip(1, entry.text);
    }
    group->setExpanded(true);
}
} // namespace

// The count is the number of lines under the group, e.g. 3 refused files put 3 into the caption.
QString ImportResultWindow::refusedCaption(qsizetype count)
{
    return u"未能导入的文件（%1份）"_s.arg(count);
}

QString ImportResultWindow::changedCaption(qsizetype count)
{
    return u"导入时有改动的内容（%1条）"_s.arg(count);
}

ImportResultWindow::ImportResultWindow(const Result &result, QWidget *parent) : QDialog(parent)
{
    nameWidget(this, u"导入结果"_s, u"导入任免审批表的结果"_s);
    setWindowTitle(u"导入任免审批表的结果"_s);
    // Closing deletes the dialog, so pointers returned by heading(), list() and the button
    // accessors are not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(StartSize);

    m_heading = new QLabel(result.heading, this);
    m_heading->setWordWrap(true);
    nameWidget(m_heading, u"导入结果说明"_s, result.heading);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({u"文件"_s, u"原因或改动"_s});
    m_list->setColumnWidth(0, FileColumnWidth);
    m_list->header()->setStretchLastSection(true);
    m_list->setWordWrap(true);
    m_list->setRootIsDecorated(true);
    nameWidget(m_list, u"导入结果清单"_s, u"未能导入的文件和导入时有改动的内容"_s);
    addGroup(m_list, refusedCaption(result.refused.size()), result.refused);
    addGroup(m_list, changedCaption(result.changed.size()), result.changed);
    // With no groups, a single placeholder line is added, so topLevelItem(0) below always exists.
    if (m_list->topLevelItemCount() == 0)
        new QTreeWidgetItem(m_list, {u"所有文件都已导入，内容没有改动。"_s});
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *buttons = new QDialogButtonBox(this);
    m_openReport = buttons->addButton(u"打开报告文件(&O)"_s, QDialogButtonBox::ActionRole);
    nameWidget(m_openReport, u"打开报告文件"_s, u"打开报告文件"_s);
    // RejectRole makes the box emit rejected, which the connection further down turns into
    // reject().
    m_close = buttons->addButton(u"关闭(&C)"_s, QDialogButtonBox::RejectRole);
    nameWidget(m_close, u"关闭导入结果"_s, u"关闭"_s);
    m_close->setDefault(true);
    auto *where = new QLabel(this);
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty reportFile means the report was not written: Open Report is disabled and the label
    // says so.
    if (result.reportFile.isEmpty()) {
        m_openReport->setEnabled(false);
        where->setText(u"报告文件未能写出。"_s);
    } else {
        where->setText(
            u"完整的报告保存在“%1”。"_s.arg(QDir::toNativeSeparators(result.reportFile)));
        m_openReport->setToolTip(QDir::toNativeSeparators(result.reportFile));
    }
    // The accessible text is read from the label after either branch has set it.
    nameWidget(where, u"导入报告位置"_s, where->text());
    connect(m_openReport, &QPushButton::clicked, this,
            [this, path = result.reportFile] { emit openReportRequested(path); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    // Stretch factor 1 gives the list all the spare height.
    layout->addWidget(m_list, 1);
    layout->addWidget(where);
    layout->addWidget(buttons);
    m_close->setFocus();
}
