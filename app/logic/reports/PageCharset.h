#pragma once

#include <QString>

// The character set a report page declares. Templates often declare the
// code page they were typed in ("gbk"), while the page is written in another
// one; a viewer trusts the declaration, so the page must name its own.
namespace PageCharset {

// page with the charset of every meta tag that declares one set to charset;
// a page that declares none gets a declaration at the start of its head.
QString declare(const QString &page, const QString &charset);

} // namespace PageCharset
