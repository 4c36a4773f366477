#pragma once
// The first-access notice of the login.
#include <QString>

// With Tipo exactly "Primeiro", welcomes the user to the module (shown as
// "Brisvel" for the module "Durudud") and asks for the first password; any
// other kind shows nothing.
void AvisoSistema(const QString& Modulo, const QString& Tipo);
