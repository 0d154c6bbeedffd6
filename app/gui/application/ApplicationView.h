#pragma once

#include <QObject>
#include <functional>

class DialogService;
class FilterController;
class OrderController;
class PaneCommands;
class PopupMenu;
class QFrame;
class RecordSources;
class ReportMaker;
class ReportPane;
class Speaker;
class StatisticsController;

// The data-application view Picture视图(1): the report pane and the
// controllers that make its reports and filter its persons.
class ApplicationView : public QObject
{
    Q_OBJECT
public:
    // What the view uses of the window around it.
    struct Surroundings
    {
        RecordSources &sources;
        Speaker &speaker;
        PaneCommands &paneCommands;
        DialogService &dialogs;
        PopupMenu &recordTemplateMenu;
        PopupMenu &globalTemplateMenu;
        // SmartMenuXP关键字, whose leaves name the field-value filter's field.
        PopupMenu &keywordMenu;
    };
    // What the view asks of the assistant, the record form and the
    // documents; every one is required.
    struct Hooks
    {
        // Plays an animation of the assistant.
        std::function<void(const QString &)> animate;
        // The report date pattern chosen in the left pane (0 to 9).
        std::function<int()> datePattern;
        // Reloads the record form's editors from the current person.
        std::function<void()> refillEditors;
        // The documents' steps around the temporary copy.
        std::function<bool()> detachAll;
        std::function<bool()> makeTemporaryCopy;
        std::function<bool()> bindTemporaryDatabase;
        // The open document's name without its folder and extension; "" for
        // an unnamed one.
        std::function<QString()> documentName;
        // The working copy's file, and marking the document changed: the
        // order of the report saved into the document.
        std::function<QString()> workingCopyPath;
        std::function<void()> markModified;
    };

    ApplicationView(QFrame *view, const Surroundings &around, const Hooks &hooks, QObject *parent);

    ReportMaker *reports() const { return m_reports; }
    FilterController *filters() const { return m_filters; }
    StatisticsController *statistics() const { return m_statistics; }
    OrderController *order() const { return m_order; }
    ReportPane *pane() const;

private:
    ReportMaker *m_reports;
    FilterController *m_filters;
    StatisticsController *m_statistics;
    OrderController *m_order;
};
