#pragma once

#include "logic/reports/Filters.h"

#include <QObject>
#include <QString>
#include <functional>

class PaneCommands;
class PopupMenu;
class RecordSources;
class ReportMaker;
class Speaker;

// The two record filters of the data-application view: each narrows the
// temporary copy to the persons it keeps and shows the report again; a run
// that keeps nobody shows everybody instead. The working copy is never
// touched.
class FilterController : public QObject
{
    Q_OBJECT
public:
    struct Surroundings
    {
        RecordSources &sources;
        PaneCommands &paneCommands;
        Speaker &speaker;
        ReportMaker &reports;
        // SmartMenuXP关键字: its leaves name the field of the field-value filter.
        PopupMenu &keywordMenu;
        // The documents' steps around the temporary copy.
        std::function<bool()> detachAll;
        std::function<bool()> makeTemporaryCopy;
        std::function<bool()> BindTemporaryDatabase;
    };

    FilterController(const Surroundings &around, QObject *parent);

    void runKeywordFilter();
    void runValueFilter();
    // A keyword menu choice: a leaf writes its field's name into the
    // field-name box.
    void keywordChosen(int item);

    // The name a leaf of the keyword menu writes, empty for group entries.
    static QString fieldNameOf(const QString &key, const QString &caption);

    static const QString FoundMessage;
    static const QString NothingFoundMessage;

private:
    void narrowCopy(bool withinResults, const std::function<bool(const Filters::Fields &)> &keep);
    void freshCopy();

    Surroundings m_around;
};
