#pragma once

#include "logic/statistics/StructureTables.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class ReportMaker;
class Speaker;

// The structure statistics of the report's persons in the report view. A
// followed count makes its persons the report's persons, as a filter does,
// and shows them in the shipped roster; 返回统计 brings back the persons of
// before and their statistics.
class StatisticsController : public QObject
{
    Q_OBJECT
public:
    struct Surroundings
    {
        ReportMaker &reports;
        Speaker &speaker;
        // The documents' steps around the temporary copy.
        std::function<bool()> detachAll;
        std::function<bool()> bindTemporaryDatabase;
    };

    StatisticsController(const Surroundings &around, QObject *parent);

    // 结构统计: the first page of the statistics, or the next one while
    // they are on show.
    void turn();
    // The page of the statistics on show (the first one at first) of the
    // report's persons as of the cut-off.
    void show();
    // A followed link of the page: the persons of a count.
    void follow(const QUrl &link);
    // 返回统计: the persons before the count was followed, and their statistics.
    void back();
    // The temporary copy was bound again: a copy the controller did not
    // narrow ends the way back.
    void personsRebound();

    const QList<StructureTables::Table> &tables() const { return m_tables; }
    // Where the persons before a followed count are kept, "统计前.tmp".
    static QString keptPersonsPath();

    static const QString BandsRefusedMessage;

private:
    void endWayBack();

    Surroundings m_around;
    QList<StructureTables::Table> m_tables;
    // The copy is being bound by the controller itself.
    bool m_binding = false;
    bool m_wayBack = false;
    int m_part = 0;
};
