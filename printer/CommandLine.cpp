/*
 * Parses the print program's arguments into a CommandLine, checking options one at a time and
 * stopping at the first problem with error set. Words that are not options are gathered as page
 * size text. After the loop, --print is refused alongside page text or --pdf, and the joined page
 * text goes to PrintArguments::read only when no --print path was given. usage gives the help text
 * printed for -h or --help.
 */
#include "CommandLine.h"

#include <QSet>

using namespace Qt::StringLiterals;

CommandLine CommandLine::read(const QStringList &arguments)
{
    CommandLine line;
    QStringList pageParts;
    QSet<QString> given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // An option given twice would leave one of its values unused unseen.
        if (argument.startsWith(u"--"_s) && given.contains(argument)) {
            line.error = u"“%1”只能给一次。"_s.arg(argument);
            return line;
        }
        given.insert(argument);
        if (argument == u"-h"_s || argument == u"--help"_s) {
            line.help = true;
        } else if (argument == u"--pdf"_s) {
            // A missing or empty value is refused; otherwise i is advanced past it so the loop
            // does not read it again.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                line.error = u"“--pdf”后面缺少PDF文件名。"_s;
                return line;
            }
            line.pdfPath = arguments.at(++i);
        } else if (argument == u"--print"_s) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                line.error = u"“--print”后面缺少PDF文件名。"_s;
                return line;
            }
            line.printPath = arguments.at(++i);
        } else if (argument == u"--copies"_s) {
            bool number = false;
            // With no following argument copies becomes 0 and number stays false; a non-number
            // such as "abc" also leaves number false, so both fall into the range error.
            line.copies = i + 1 < arguments.size() ? arguments.at(++i).toInt(&number) : 0;
            if (!number || line.copies < 1 || line.copies > PrintArguments::MaxCopies) {
                line.error =
                    u"“--copies”后面应是 1 到 %1 的份数。"_s.arg(PrintArguments::MaxCopies);
                return line;
            }
        } else if (argument.startsWith(u"--"_s)) {
            line.error = u"不认识的选项“%1”。"_s.arg(argument);
            return line;
        } else {
            pageParts << argument;
        }
    }
    if (!line.printPath.isEmpty() && (!line.pdfPath.isEmpty() || !pageParts.isEmpty())) {
        line.error = u"“--print”不与页面大小或“--pdf”同用。"_s;
        return line;
    }
    // With --print, page is left as constructed and is never read.
    if (line.printPath.isEmpty())
        line.page = PrintArguments::read(pageParts.join(u' '));
    return line;
}

QString CommandLine::usage()
{
    return uR"(用法：Corvane "宽*高O方向" [--pdf 文件.pdf | --copies 份数]

打印报表页面（应用目录中的“报表.htm”）。宽和高是报表视图的大小，单位为缇
（1440 缇为 1 英寸），方向 1 为纵向、2 为横向，例如：Corvane " 12000* 9000O1"。
页面平移取自设置“PL”（向右，-1.5 到 10）和“PT”（向下，-2 到 10）；超出时不打印。

没有 --pdf 时，页面分十二块打印在默认打印机上。
  --pdf 文件.pdf   不打印，而把同样纸张、方向和页面平移的矢量PDF写入该文件；
                   页面大小是八种预设之一时，用该预设的纸张（A4 即 210×297 毫米）。
  --copies 份数     打印的份数，1 到 999，默认 1。
  -h, --help       显示本说明。

用法：Corvane --print 文件.pdf [--copies 份数]
  把已做好的PDF文件的全部页面原样作为一个打印任务交给默认打印机。

出错时在标准错误上说明原因，退出码不为 0，不打印。
环境：ZANTHE_APPDIR（应用目录），ZANTHE_TIME_SCALE（缩短等待页面的时限）。
)"_s;
}
