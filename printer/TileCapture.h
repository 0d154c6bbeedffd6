#pragma once

#include "logic/pagesetup/PrintPlan.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>

class Lumeth;

// Takes the report page in twelve tiles from the report view control's own
// rendering, never from the screen: once the page has loaded and its
// picture has stopped changing, tile n is the part of the control that
// PrintPlan::sourceRect(n) names, at the device pixels the control is drawn
// with (the program scales its drawing so that tiles are sharper than the
// screen's 15 twips per pixel).
class TileCapture : public QObject
{
    Q_OBJECT
public:
    // timeout: how long the page may take to load and settle, in ms.
    TileCapture(Lumeth &control, const PrintPlan &plan, int timeout, QObject *parent = nullptr);

signals:
    void captured(const QList<QImage> &tiles);
    void failed(const QString &why);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loaded(bool ok);
    void look();
    // The control's area as the web view draws it, in device pixels.
    QImage picture() const;
    void fail(const QString &why);

    Lumeth &m_control;
    PrintPlan m_plan;
    QTimer m_deadline;
    QTimer m_look;
    bool m_loaded = false;
    // Paints of the view since the page loaded; the picture is looked at
    // only after the view has painted the loaded page.
    int m_paints = 0;
    int m_sameLooks = 0;
    QImage m_last;
    bool m_done = false;
};
