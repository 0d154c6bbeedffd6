#pragma once

#include "logic/check/DocumentCheck.h"

#include <QString>
#include <QUrl>

#include <optional>

// The findings as a report page: the counts at the top, then each person
// with their findings, every finding a link to the item it is about.
namespace FindingsPage {

// Findings shown on one page at most; the page says how many more there are.
inline constexpr int ShownLimit = 1000;

// The page, its links relative to the page's own file.
QString html(const DocumentCheck::Result &result, int limit = ShownLimit);

// Where a finding's link leads: the person and the editor.
struct Target
{
    int position = 0;
    int editor = 0;
};

// The link of a finding, relative to the page.
QString link(const Target &target);
// The target of a followed link (the page's file with the link's query);
// nullopt for any other address.
std::optional<Target> target(const QUrl &url);

} // namespace FindingsPage
