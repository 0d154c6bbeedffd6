/*
 * Builds the person-level command handlers (exchange-file import and export, photo import and
 * export, and moving the person on show) from one Parts bundle, and connects each to the Commands
 * or Documents signals that ask for it. Each handler is parented to this object and lives as long
 * as it does. Only the photo handler is kept in a member, for photos(); the exchange and move
 * handlers are reached only through their connections.
 */
#include "gui/window/PersonCommands.h"

#include "gui/assistant/Assistant.h"
#include "gui/commands/Commands.h"
#include "gui/commands/ExchangeCommands.h"
#include "gui/documents/Documents.h"
#include "gui/form/PersonMoves.h"
#include "gui/photos/PhotoCommands.h"

PersonCommands::PersonCommands(const Parts &parts, QObject *parent) : QObject(parent)
{
    makeExchange(parts);
    makePhotos(parts);
    // Moving the person on show needs no setup of its own, so it is made here and wired directly
    // to movePersonRequested.
    auto *moves = new PersonMoves(parts.documents, parts.sources, parts.navigator, parts.assistant,
                                  parts.validateRecord, this);
    connect(&parts.commands, &Commands::movePersonRequested, moves, &PersonMoves::move);
}

void PersonCommands::makeExchange(const Parts &parts)
{
    // The working-copy path is passed as a function rather than a string, so the handler reads the
    // current path each time it needs it instead of a path fixed at wiring time.
    auto *exchange = new ExchangeCommands({.documents = parts.documents,
                                           .sources = parts.sources,
                                           .navigator = parts.navigator,
                                           .speaker = parts.assistant,
                                           .dialogs = parts.dialogs,
                                           .paneCommands = parts.paneCommands,
                                           .validateRecord = parts.validateRecord,
                                           .editViewShown = parts.editViewShown,
                                           .showEditView = parts.showEditView,
                                           .workingCopyPath = &Documents::workingCopyPath,
                                           .repaintProgress = parts.repaintProgress,
                                           .openFile = parts.openFile,
                                           .window = parts.window},
                                          this);
    connect(&parts.commands, &Commands::importExchangeRequested, exchange,
            &ExchangeCommands::importThroughDialog);
    // The cut-off date is read through parts.cutOff when an export is asked for, not when this
    // connection is made, so a date changed later still reaches the next export.
    connect(&parts.commands, &Commands::exportExchangeRequested, exchange,
            [exchange, cutOff = parts.cutOff] { exchange->exportThroughDialog(cutOff()); });
    // A file handed to Documents to open as an exchange file is imported as a one-element list and
    // skips the file dialog.
    connect(&parts.documents, &Documents::exchangeFileGiven, exchange,
            [exchange](const QString &path) { exchange->importFiles({path}); });
}

void PersonCommands::makePhotos(const Parts &parts)
{
    // Kept in m_photos, unlike the exchange handler, so that photos() can hand it out.
    m_photos = new PhotoCommands({.document = parts.documents,
                                  .sources = parts.sources,
                                  .navigator = parts.navigator,
                                  .speaker = parts.assistant,
                                  .dialogs = parts.dialogs,
                                  .validateRecord = parts.validateRecord,
                                  .editViewShown = parts.editViewShown,
                                  .showEditView = parts.showEditView,
                                  .workingCopyPath = &Documents::workingCopyPath,
                                  .window = parts.window},
                                 this);
    connect(&parts.commands, &Commands::importPhotosRequested, m_photos,
            &PhotoCommands::importThroughDialog);
    connect(&parts.commands, &Commands::exportPhotosRequested, m_photos,
            &PhotoCommands::exportThroughDialog);
}
