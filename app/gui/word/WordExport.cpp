/*
 * Exports the current person's approval form as a .docx file. run checks that the report has a
 * person and that the shipped template loads, then passes the file choice to the export target.
 * The target's callbacks lead to write, to a new run, or to finished(false). write loads the
 * template, fills it with the person, the value context and the photo, writes the bytes whole,
 * speaks the outcome and emits finished.
 */
#include "gui/word/WordExport.h"

#include "gui/application/ReportMaker.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/WholeFile.h"
#include "logic/records/PhotoBytes.h"
#include "logic/records/RecordSources.h"
#include "logic/word/WordTemplate.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

WordExport::WordExport(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts),
      m_target({parts.dialogs, parts.speaker, parts.document, parts.ask},
               {.title = u"导出Word文件"_s,
                .filter = u"Word文档(*.docx)|*.docx"_s,
                .suffix = Suffix,
                .what = What,
                .question = Question::导出Word覆盖文件})
{
}

void WordExport::fail(const QString &text)
{
    m_parts.speaker.say(text, Animation::惊叹);
    emit finished(false);
}

void WordExport::run()
{
    // A last position below zero means the report holds no person.
    if (m_parts.reports.lastPosition() < 0) {
        fail(u"报表中没有人员，没有可导出的内容。"_s);
        return;
    }
    // A template that cannot be used is told before a file is chosen.
    QString error;
    if (!WordTemplate::load(WordTemplate::shippedPath(), &error)) {
        fail(error);
        return;
    }
    m_target.choose({.write = [this](const QString &path) { write(path); },
                     .again = [this] { run(); },
                     .refused = [this] { emit finished(false); }});
}

void WordExport::answer(int button)
{
    m_target.answer(button);
}

void WordExport::write(const QString &path)
{
    QString error;
    // The template is loaded again here rather than kept from run(), so a template that fails
    // between the two loads still ends in fail().
    const auto form = WordTemplate::load(WordTemplate::shippedPath(), &error);
    if (!form) {
        fail(error);
        return;
    }
    const QByteArray photo = PhotoBytes::asJpeg(m_parts.sources.photo());
    const QByteArray document =
        form->fill(m_parts.reports.currentPerson(), m_parts.reports.valueContext(), photo, &error);
    const QString name = QFileInfo(path).fileName();
    // An empty filled document is refused before anything is written, so the target file stays as
    // it was.
    if (document.isEmpty() || !WholeFile::write(path, document, &error)) {
        fail(u"无法写入Word文件“%1”，原有的文件没有改动。\n%2"_s.arg(name, error));
        return;
    }
    m_parts.speaker.say(u"已经把当前人员的干部任免审批表保存为Word文件“%1”。"_s.arg(name),
                        Animation::鼓励);
    emit finished(true);
}
