#pragma once

#include "reportview/loader/ReportView.h"

// Makes the report view control from the Lumeth library, which is loaded on
// first use: linking it would start the web engine's OpenGL context (and the
// GL driver) with every program start, before any report is asked for.
namespace LumethLoader {
// The control showing page, or null when the library cannot be loaded; why
// then says what failed.
ReportView *create(const QString &page, const ReportView::Host &host, QString *why);
} // namespace LumethLoader
