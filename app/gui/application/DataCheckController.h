#pragma once

#include "logic/check/DocumentCheck.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class ReportMaker;
class Speaker;

// The data check 信息校核: runs the rules over the report's persons (every
// person of the document when it starts from 数据编辑), shows the findings as
// a page of the report view, and follows a finding's link to its item.
class DataCheckController : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportMaker &reports;
        Speaker &speaker;
        // Shows the data-application view with the report's persons bound
        // (the whole document when it comes from 数据编辑); false when the
        // person on show may not be left or no copy could be made.
        std::function<bool()> showApplicationView;
        // The document's working copy, and the report's copy of it.
        std::function<QString()> documentPath;
        std::function<QString()> reportPath;
        // Shows the person at position of the document in 数据编辑 with the
        // caret in editor (CheckRules::PhotoEditor: the photo box).
        std::function<void(int position, int editor)> goToItem;
    };

    DataCheckController(const Parts &parts, QObject *parent);

    // Checks the report's persons and shows the findings.
    void run();
    // The findings of the report's persons as they are now; nullopt, with
    // failure set, when the document cannot be read.
    std::optional<DocumentCheck::Result> checkReport(QString *failure) const;
    // A link of the findings page was followed.
    void follow(const QUrl &url);

private:
    Parts m_parts;
};
