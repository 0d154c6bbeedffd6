#pragma once

// The report page the program wrote last, as the clerk's view reads it.

#include "gui/application/ReportMaker.h"
#include "logic/reports/Templates.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

// The page's text; "(not GB18030)" when its bytes are not the encoding it
// is written in, empty when there is no page.
inline QString reportPageText()
{
    QFile file(ReportMaker::pagePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decode(Templates::Encoding);
    const QString text = decode(file.readAll());
    return decode.hasError() ? QStringLiteral("(not GB18030)") : text;
}
