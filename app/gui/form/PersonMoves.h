#pragma once

#include <QObject>
#include <functional>

class OpenDocument;
class RecordNavigator;
class RecordSources;
class Speaker;

// 上移 and 下移: the person on show changes places with the one before or
// after them, in the document itself, so the form and every report step
// through the persons in that order.
class PersonMoves : public QObject
{
    Q_OBJECT
public:
    PersonMoves(OpenDocument &document, RecordSources &sources, RecordNavigator &navigator,
                Speaker &speaker, std::function<bool()> validateRecord, QObject *parent = nullptr);

    // step -1 moves the person up, 1 down; false when they stay.
    bool move(int step);

private:
    OpenDocument &m_document;
    RecordSources &m_sources;
    RecordNavigator &m_navigator;
    Speaker &m_speaker;
    // ValidateRecord: may the current person be left?
    std::function<bool()> m_validateRecord;
};
