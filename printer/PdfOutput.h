#pragma once

#include "pagesetup/PrintPlan.h"

#include <QObject>
#include <QString>

class Lumeth;

// Writes the report page as the web engine's own vector PDF, on the same
// paper, in the same orientation and with the same page shift as the
// printout: the page's area starts at the plan's margins. The file is
// written beside the target and renamed over it once whole, so the target
// is either the old file or the new one, never half of one.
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
    void written(const QString &path, bool ok);

    Lumeth &m_control;
    PrintPlan m_plan;
    QString m_target;
    QString m_part;
};
