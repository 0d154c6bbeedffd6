#include "reportview/Lumeth.h"
#include "reportview/ReportPage.h"

#include "logic/base/Names.h"
#include "logic/base/TextRules.h"
#include "logic/base/TimeScale.h"
#include "logic/base/WholeFile.h"
#include "reportview/PdfSheet.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <dlfcn.h>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The web view stands off the control's corner and overhangs it, so its
// frame, page margins and scroll bars lie outside the visible area.
constexpr int ViewLeft = -180;
constexpr int ViewTop = -230;
constexpr int ExtraWidth = 580;
constexpr int ExtraHeight = 480;
// The holder is far larger than any control, so it never limits the view.
constexpr int HolderSize = 20000;
constexpr int DefaultWidth = 12000;
constexpr int DefaultHeight = 9000;
const QString PrintProgramName = u"Corvane"_s;
const QString PrintProgramPrefix = PrintProgramName + u':';
// The reports' Song face, a TrueType one: the web engine embeds TrueType
// faces in its PDFs as one real font, but draws CFF faces (Noto CJK among
// them) as dozens of glyph-program fonts on every page, which makes a
// merged book of many persons slow to build and large in memory.
const QString ReportFace = u"AR PL UMing CN"_s;

// Why the print program did not print, from its standard error: its own
// lines read "Corvane: <reason>"; the web engine may write other lines of
// its own there.
QString printFailure(QProcess &process)
{
    QStringList reasons;
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    for (const QString &line : said.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(PrintProgramPrefix))
            reasons << line.mid(PrintProgramPrefix.size()).trimmed();
    }
    return reasons.isEmpty() ? u"打印程序意外结束。"_s : reasons.join(u' ');
}

// The print program runs on its own; it is watched only to hear why it did
// not print. It is not a child to be ended with the host: a job under way
// finishes even when the program is closed.
void startPrintProgram(const QString &program, const QStringList &arguments,
                       const Lumeth::Failed &failed)
{
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed(u"打印程序“%1”无法启动。"_s.arg(process->program()));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             failed(printFailure(*process));
                         process->deleteLater();
                     });
    process->start();
}

struct Shared
{
    double viewWidth = 0;
    double viewHeight = 0;
    QString orientation;
    Lumeth::Starter starter = startPrintProgram;
};

Shared &shared()
{
    static Shared values;
    return values;
}

QString libraryDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&libraryDirectory), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

Lumeth::Lumeth(const QString &page, QWidget *parent) : ReportView(parent), m_page(page)
{
    setObjectName(u"Lumeth1"_s);
    setAccessibleDescription(objectName());
    setAccessibleName(u"报表"_s);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(236, 233, 216));
    setPalette(background);
    setAutoFillBackground(true);
    resize(Twips::toPixels(DefaultWidth), Twips::toPixels(DefaultHeight));

    m_holder = new QWidget(this);
    m_holder->setGeometry(0, 0, HolderSize, HolderSize);
    // Disabled, so the page takes no input and mouse presses reach the control.
    m_holder->setEnabled(false);

    // A private profile without a disk cache: a reload always reads the file.
    auto *profile = new QWebEngineProfile(this);
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setUrlRequestInterceptor(new ReportResources(m_page, profile));
    m_view = new QWebEngineView(m_holder);
    auto *reportPage = new ReportPage(m_page, profile, m_view);
    reportPage->linkClicked = [this](const QUrl &url) { emit linkFollowed(url); };
    m_view->setPage(reportPage);
    QWebEngineSettings *settings = m_view->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // Pages that name a face not installed here (宋体 of an office's own
    // templates) get the reports' Song face.
    settings->setFontFamily(QWebEngineSettings::StandardFont, ReportFace);
    settings->setFontFamily(QWebEngineSettings::SerifFont, ReportFace);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_view, &QWebEngineView::loadFinished, this, &Lumeth::pageLoaded);

    setFocusPolicy(Qt::StrongFocus);
    // The context-menu key asks for the menu wherever the focus is inside the control.
    m_view->installEventFilter(this);
    place();
    m_view->setUrl(QUrl::fromLocalFile(m_page));
}

Lumeth::~Lumeth() = default;

void Lumeth::place()
{
    m_view->setGeometry(Twips::toPixels(ViewLeft), Twips::toPixels(ViewTop),
                        width() + Twips::toPixels(ExtraWidth),
                        height() + Twips::toPixels(ExtraHeight));
    shared().viewWidth = width() * Twips::PerPixel;
    shared().viewHeight = height() * Twips::PerPixel;
}

void Lumeth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void Lumeth::setOrientation(const QString &orientation)
{
    shared().orientation = orientation;
    place();
}

void Lumeth::reload()
{
    const QUrl url = QUrl::fromLocalFile(m_page);
    if (m_view->url() == url)
        m_view->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    else
        m_view->setUrl(url);
}

double Lumeth::ViewWidth()
{
    return shared().viewWidth;
}

double Lumeth::ViewHeight()
{
    return shared().viewHeight;
}

QString Lumeth::OrientationText()
{
    return shared().orientation;
}

QString Lumeth::printProgram()
{
    return QDir(libraryDirectory()).filePath(PrintProgramName);
}

QString Lumeth::printArguments()
{
    return TextRules::numberText(shared().viewWidth) + u'*' +
           TextRules::numberText(shared().viewHeight) + u'O' + shared().orientation;
}

void Lumeth::setStarter(Starter starter)
{
    shared().starter = std::move(starter);
}

void Lumeth::printPdf(const QString &pdf, int copies, PdfDone done)
{
    auto *process = new QProcess;
    process->setProgram(printProgram());
    process->setArguments({u"--print"_s, pdf, u"--copies"_s, QString::number(copies)});
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         done(u"打印程序“%1”无法启动。"_s.arg(process->program()));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, done](int code, QProcess::ExitStatus status) {
                         done(status == QProcess::NormalExit && code == 0 ? QString()
                                                                          : printFailure(*process));
                         process->deleteLater();
                     });
    process->start();
}

void Lumeth::print()
{
    const QPointer<Lumeth> self(this);
    shared().starter(printProgram(), {printArguments()}, [self](const QString &reason) {
        if (self)
            emit self->printFailed(reason);
    });
}

void Lumeth::exportPdf(const QString &path, const PdfPaper &paper, PdfDone done)
{
    drawPdf(paper, [path, done = std::move(done)](const QByteArray &pdf, const QString &failure) {
        if (!failure.isEmpty()) {
            done(failure);
            return;
        }
        QString error;
        done(WholeFile::write(path, pdf, &error) ? QString() : error);
    });
}

void Lumeth::drawPdf(const PdfPaper &paper, PdfDrawn done)
{
    // The web engine draws the page without margins, as wide as the view
    // lays it out (wider than the control, its left strip hidden), so its
    // lines break where they break on the screen and in the printout. The
    // page is then laid on its sheet, cut to what the view shows.
    const auto points = [](int twips) {
        return double(Twips::toPixels(twips)) * Twips::PerPixel / Twips::PerPoint;
    };
    const QSizeF drawn(paper.page.width() + points(ExtraWidth), paper.page.height());
    QPageLayout layout(QPageSize(drawn, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF());
    // Whichever comes first, the drawing or the deadline, answers; the
    // other finds the answer given.
    auto answer = std::make_shared<PdfDrawn>(std::move(done));
    auto *deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [answer, deadline] {
        deadline->deleteLater();
        if (PdfDrawn give = std::exchange(*answer, nullptr))
            give(QByteArray(), u"报表页面在时限内没有画成PDF。"_s);
    });
    TimeScale::start(*deadline, PdfTimeout);
    const QPointer<Lumeth> self(this);
    m_view->page()->printToPdf(
        [self, paper, hiddenLeft = points(-ViewLeft), answer,
         deadline = QPointer<QTimer>(deadline)](const QByteArray &pdf) {
            if (!self)
                return;
            if (deadline)
                deadline->deleteLater();
            const PdfDrawn give = std::exchange(*answer, nullptr);
            if (!give)
                return;
            // The web engine hands back nothing when it could not lay the page out.
            if (pdf.isEmpty()) {
                give(QByteArray(), u"报表页面无法画成PDF。"_s);
                return;
            }
            QString error;
            const QByteArray sheets = PdfSheet::place(pdf, paper, hiddenLeft, &error);
            if (sheets.isEmpty()) {
                give(QByteArray(), u"报表页面无法放上纸张：%1"_s.arg(error));
                return;
            }
            give(sheets, QString());
        },
        layout);
}

void Lumeth::requestContextMenu()
{
    emit contextMenuRequested(QCursor::pos());
}

void Lumeth::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        requestContextMenu();
    event->accept();
}

void Lumeth::setLinksFollowed(bool followed)
{
    m_holder->setEnabled(followed);
    // While the page has the mouse, its right press still asks for the
    // host's menu: the page's own widgets are watched for it.
    for (QWidget *child : m_view->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void Lumeth::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Menu) {
        requestContextMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Lumeth::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Menu) {
        requestContextMenu();
        return true;
    }
    if (watched != m_view && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        requestContextMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ReportView *lumethCreate(const QString &page, const ReportView::Host &host)
{
    Q_ASSERT(host.printFailed && host.contextMenuRequested && host.pageLoaded);
    // A program that links the library starts the web engine's shared GL
    // context with itself; one that loads it later has drawn its windows
    // without GL. Its web views then draw through Qt Quick's software
    // renderer: the window keeps its surface instead of being made again
    // for GL (black until GL has drawn), and no GPU or GL driver is needed.
    // The engine's start-up is run here, before the first web view.
    if (!QOpenGLContext::globalShareContext()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineQuick::initialize();
    }
    auto *control = new Lumeth(page);
    QObject::connect(control, &Lumeth::printFailed, control, host.printFailed);
    QObject::connect(control, &Lumeth::contextMenuRequested, control, host.contextMenuRequested);
    QObject::connect(control, &Lumeth::pageLoaded, control, host.pageLoaded);
    if (host.linkFollowed)
        QObject::connect(control, &Lumeth::linkFollowed, control, host.linkFollowed);
    return control;
}
