#pragma once

#include <QString>

// The program-wide flags and positions that several areas read and write.
// One instance lives in the main window; every controller holds a reference.
struct ProgramState
{
    // Documents
    QString DocumentPath;
    bool DocumentModified = false;
    QString FileToOpen;
    bool NoDocument = false;
    bool SaveAborted = false;

    // Record form
    bool ProgrammaticEdit = false;
    bool ProgrammaticUpdate = false;
    bool RefillingEditors = false;
    int CurrentField = 0;
};
