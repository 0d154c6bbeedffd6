#pragma once

#include <QSqlDatabase>
#include <QString>

// Documents arrive from other units and by mail, so every file is treated as
// input from elsewhere: the connection runs with SQLite's defensive settings,
// and a schema holding what this program never makes (triggers, views,
// virtual tables, tables whose row numbers are missing or hidden behind a
// declared column) is refused before anything in it can run.
namespace DocumentGuard {

// Turns on the defensive flag and switches trusted schema off. False when
// the connection refuses either.
bool harden(QSqlDatabase &db);

// Empty when the schema holds only plain tables and their indexes; else why
// the file is refused.
QString untrustedContent(QSqlDatabase &db);

} // namespace DocumentGuard
