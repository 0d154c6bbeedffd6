#pragma once

#include "logic/pagesetup/PrintPlan.h"

#include <QObject>
#include <QString>

class Lumeth;

// Writes the report page as the web engine's own vector PDF, as the main
// program's PDF export does: a page set up as a preset on that paper, any
// other on the printout's paper, the page at the page shift's margins. The
// target is either the old file or the new one, never half of one.
class PdfOutput : public QObject
{
    Q_OBJECT
public:
    PdfOutput(Lumeth &control, const PrintPlan &plan, const QString &target,
              QObject *parent = nullptr);
    // Call once the page has loaded.
    void write();

signals:
    // why is empty on success.
    void finished(const QString &why);

private:
    Lumeth &m_control;
    PrintPlan m_plan;
    QString m_target;
};
