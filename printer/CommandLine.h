#pragma once

#include "logic/pagesetup/PrintArguments.h"

#include <QString>
#include <QStringList>

// What Corvane is asked to do: the page size text the report view control
// writes, and where a PDF goes instead of the printer.
struct CommandLine
{
    PrintArguments::Reading page;
    // Empty: print on the default printer.
    QString pdfPath;
    // A finished PDF to print as it is, all its pages as one job, instead
    // of the report page; then no page size is read.
    QString printPath;
    int copies = 1;
    bool help = false;
    // Set when the options themselves are wrong (an unknown option, one
    // given twice, --pdf without a file, copies that are not a number from 1 to
    // PrintArguments::MaxCopies); the page reading is then not looked at.
    QString error;

    // arguments without the program name. Every argument that is not an
    // option is part of the page size text, joined by blanks, so the text
    // may come as one argument (as the control passes it) or split by a shell.
    static CommandLine read(const QStringList &arguments);
    static QString usage();
};
