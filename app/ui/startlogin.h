#pragma once

#include <QString>
#include <functional>

class TSQLDATA;

// Lets the login dialog try the automatic login of the configured mode and
// shows the dialog when it asks for it. Afterwards session().UzivatelID is
// the logged-in user or 0. Returns whether the code-list page stays visible.
bool prihlasUzivatele(TSQLDATA& data);

// The login to a secured server database: the dialog with the operating-system
// user's name filled in, whose OK attaches `data` to `cesta` as the typed
// account (login::PrihlaseniUctem, `kontrola` after attaching). Nobody is
// logged in automatically: a name alone proves nothing to the server.
bool prihlasUctem(TSQLDATA& data, const QString& cesta, const std::function<bool()>& kontrola);
