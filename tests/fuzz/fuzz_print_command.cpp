// Corvane's command line and the page plan it prints by: any arguments are
// read or refused with a reason, a reading keeps within the print program's
// limits and reads back from its own form, and the twelve tiles cover the
// page exactly and land on the paper where the page shift puts them.

#include "CommandLine.h"
#include "FuzzInput.h"
#include "logic/pagesetup/PrintPlan.h"

#include <cmath>

using FuzzInput::broken;
using namespace Qt::StringLiterals;

// The shifts to the right and down, then the arguments, separated by NULs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::text(data, size).split(QChar(0));
    const QString shiftRight = parts.value(0);
    const QString shiftDown = parts.value(1);
    const QStringList arguments = parts.mid(2);
    const QString all = arguments.join(u' ');

    const CommandLine line = CommandLine::read(arguments);
    if (!line.error.isEmpty() || line.help)
        return 0;
    const PrintArguments::Reading &page = line.page;
    if (!page.ok())
        return 0;
    if (page.width < 1 || page.width > PrintArguments::MaxTwips || page.height < 1 ||
        page.height > PrintArguments::MaxTwips || (page.orientation != 1 && page.orientation != 2))
        broken("a reading keeps within the limits", all);
    const QString own = u" %1* %2O%3"_s.arg(page.width).arg(page.height).arg(page.orientation);
    const PrintArguments::Reading again = PrintArguments::read(own);
    if (!again.ok() || again.width != page.width || again.height != page.height ||
        again.orientation != page.orientation)
        broken("a reading reads back from its own form", all, own.toUtf8());

    const PrintPlan plan(double(page.width), double(page.height), page.orientation,
                         {shiftRight, shiftDown});
    double area = 0;
    for (int n = 1; n <= PrintPlan::Tiles; ++n) {
        const QRectF source = plan.sourceRect(n);
        area += source.width() * source.height();
        if (source.left() < 0 || source.top() < 0 || source.right() > page.width + 1e-6 ||
            source.bottom() > page.height + 1e-6)
            broken("a tile lies on the page", all);
        const QRectF target = plan.targetRect(n);
        if (target.topLeft() - source.topLeft() != QPointF(plan.marginLeft(), plan.marginTop()))
            broken("every tile moves by the margins", all);
    }
    if (std::abs(area - double(page.width) * double(page.height)) > 1e-6 * area + 1e-6)
        broken("the tiles cover the page", all);

    // The paper holds the page and its margins whatever the shift texts say.
    const QSize paper = plan.paperSize();
    const QSize upright = plan.landscape() ? QSize(int(page.height), int(page.width))
                                           : QSize(int(page.width), int(page.height));
    if (paper.width() < upright.width() || paper.height() < upright.height())
        broken("the paper holds the page", shiftRight + u'|' + shiftDown + u'|' + all,
               QByteArray::number(paper.width()) + "x" + QByteArray::number(paper.height()));
    return 0;
}
