// The game's name, version, application id and icon as the desktop sees them, and its command line.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <QCoreApplication>
#include <QIcon>

namespace tarvello {

// Name, version and desktop file name (the Wayland app id) of the running application object.
void SetApplicationIdentity();

// The rings at every size the game ships.
QIcon TarvelloIcon();

// Before any application object exists: answers --help, --help-all and --version and exits, so all three work
// without a display. Returns when the command line asks for none of them.
void AnswerInformationOptions(int& argc, char** argv);

// Once the application exists and has taken its own options (-platform, -display, ...): rejects any other
// unknown option with a message and exit status 1, and answers --help-all, which lists Qt's options too.
void ProcessCommandLine(const QCoreApplication& app);

}  // namespace tarvello
